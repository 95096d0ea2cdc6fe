#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace Brindlewick {

// A dashboard block that folds: a heading row (the disclosure arrow, a title in headline type,
// whatever the section adds beside it) over a body that hides when folded. Expanded at first.
class DisclosureSection : public QWidget {
    Q_OBJECT
public:
    explicit DisclosureSection(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // Puts `widget` beside the title (and the earlier ones), 6 points apart.
    void addHeadingWidget(QWidget *widget);
    // The body's column: leading-aligned, items 8 points apart, 4 points below the heading.
    QVBoxLayout *bodyLayout() const { return m_bodyLayout; }
    QWidget *body() const { return m_body; }
    bool isExpanded() const;
    void setExpanded(bool expanded);
    QToolButton *toggle() const { return m_toggle; }

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    void refreshToggle();

    QToolButton *m_toggle = nullptr;
    QHBoxLayout *m_heading = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    bool m_expanded = true;
};

} // namespace Brindlewick
