#include "services/quickopen/projectquickopenmodel.h"

#include <QHash>

#include <algorithm>

namespace Brindlewick {

namespace {

bool isAscii(const QString &text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The three tiers of one query over candidates whose name and path are already folded.
template <class FoldedName, class FoldedPath>
QVector<ProjectQuickOpenModel::Candidate> ranked(const QVector<ProjectQuickOpenModel::Candidate> &candidates,
                                                 const QString &foldedQuery, FoldedName name,
                                                 FoldedPath path) {
    QVector<ProjectQuickOpenModel::Candidate> tier1, tier2, tier3;
    for (int i = 0; i < candidates.size(); ++i) {
        const QString n = name(i);
        if (n.startsWith(foldedQuery))
            tier1.push_back(candidates[i]);
        else if (n.contains(foldedQuery))
            tier2.push_back(candidates[i]);
        else if (path(i).contains(foldedQuery))
            tier3.push_back(candidates[i]);
    }
    tier1.reserve(tier1.size() + tier2.size() + tier3.size());
    tier1 += tier2;
    tier1 += tier3;
    return tier1;
}

} // namespace

QString ProjectQuickOpenModel::fold(const QString &text) {
    // Most names and paths are plain ASCII, where folding is lower-casing.
    if (isAscii(text))
        return text.toLower();
    // Compatibility decomposition turns full-width and half-width forms into their plain letters
    // and splits accented letters into base and mark; the marks are then dropped.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    // Qt folds one character to one; the German sharp s is the common full folding it leaves out.
    return out.toCaseFolded().replace(QChar(0x00DF), QLatin1String("ss"));
}

QVector<ProjectQuickOpenModel::Candidate> ProjectQuickOpenModel::filter(const QVector<Candidate> &candidates,
                                                                        const QString &query) {
    const QString folded = fold(query.trimmed());
    if (folded.isEmpty())
        return candidates;
    return ranked(
        candidates, folded, [&](int i) { return fold(candidates[i].name); },
        [&](int i) { return fold(candidates[i].rootPath); });
}

const ProjectQuickOpenModel::Candidate *ProjectQuickOpenModel::highlighted() const {
    if (m_highlightedIndex < 0 || m_highlightedIndex >= m_results.size())
        return nullptr;
    return &m_results[m_highlightedIndex];
}

bool ProjectQuickOpenModel::setCandidates(const QVector<Candidate> &candidates) {
    if (candidates == m_candidates)
        return false;
    // A project added, renamed or moved is folded; the others keep what was folded before.
    QHash<QUuid, int> before;
    before.reserve(m_candidates.size());
    for (int i = 0; i < m_candidates.size(); ++i)
        before.insert(m_candidates[i].id, i);
    QVector<QString> names, paths;
    names.reserve(candidates.size());
    paths.reserve(candidates.size());
    for (const Candidate &c : candidates) {
        const int old = before.value(c.id, -1);
        names.push_back(old >= 0 && m_candidates[old].name == c.name ? m_foldedNames[old] : fold(c.name));
        paths.push_back(old >= 0 && m_candidates[old].rootPath == c.rootPath ? m_foldedPaths[old]
                                                                             : fold(c.rootPath));
    }
    m_candidates = candidates;
    m_foldedNames = std::move(names);
    m_foldedPaths = std::move(paths);
    recompute();
    return true;
}

void ProjectQuickOpenModel::setQuery(const QString &query) {
    m_query = query;
    recompute();
}

void ProjectQuickOpenModel::moveHighlight(int delta) {
    if (m_results.isEmpty())
        return;
    m_highlightedIndex = std::clamp(m_highlightedIndex + delta, 0, int(m_results.size()) - 1);
}

void ProjectQuickOpenModel::recompute() {
    const QString folded = fold(m_query.trimmed());
    if (folded.isEmpty())
        m_results = m_candidates;
    else
        m_results = ranked(
            m_candidates, folded, [this](int i) -> const QString & { return m_foldedNames[i]; },
            [this](int i) -> const QString & { return m_foldedPaths[i]; });
    m_highlightedIndex = 0;
}

} // namespace Brindlewick
