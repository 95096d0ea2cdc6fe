#pragma once

// What the quick-open palette shows: the projects in the sidebar's order, the typed query, the
// matching projects ranked in three tiers, and the highlighted row. Plain value; GUI thread.

#include <QString>
#include <QUuid>
#include <QVector>

namespace Brindlewick {

class ProjectQuickOpenModel {
public:
    struct Candidate {
        QUuid id;
        QString name;     // the project's display name
        QString rootPath; // the project's root folder
        bool operator==(const Candidate &) const = default;
    };

    // Case-, diacritic- and width-insensitive folding without a locale: "ＡＰＩ", "Api" and "ápi"
    // all fold to "api".
    static QString fold(const QString &text);
    // The matching candidates: names that begin with the query, then names that contain it, then
    // root paths that contain it, each tier in the given order. A blank query matches everything.
    static QVector<Candidate> filter(const QVector<Candidate> &candidates, const QString &query);

    const QVector<Candidate> &candidates() const { return m_candidates; }
    const QString &query() const { return m_query; }
    const QVector<Candidate> &results() const { return m_results; }
    int highlightedIndex() const { return m_highlightedIndex; }
    // The candidate Return would open; none without results.
    const Candidate *highlighted() const;

    // A different list is taken with the current query and the first row highlighted; an equal
    // list changes nothing (so a store change that leaves the projects alone keeps the highlight).
    // True when something changed.
    bool setCandidates(const QVector<Candidate> &candidates);
    void setQuery(const QString &query);
    // Up and Down: one row, stopping at the ends; nothing without results.
    void moveHighlight(int delta);

    bool operator==(const ProjectQuickOpenModel &other) const {
        return m_candidates == other.m_candidates && m_query == other.m_query &&
               m_results == other.m_results && m_highlightedIndex == other.m_highlightedIndex;
    }

private:
    void recompute();

    QVector<Candidate> m_candidates;
    // The folded name and path of each candidate, so a keystroke folds only the query.
    QVector<QString> m_foldedNames;
    QVector<QString> m_foldedPaths;
    QString m_query;
    QVector<Candidate> m_results;
    int m_highlightedIndex = 0;
};

} // namespace Brindlewick
