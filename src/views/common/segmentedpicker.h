#pragma once

// A row of mutually exclusive, joined buttons (a segmented control): one segment is always
// selected. Texts and icons can be changed at any time (for a language change). GUI thread.

#include <QIcon>
#include <QString>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QToolButton;

namespace Brindlewick {

class SegmentedPicker final : public QWidget {
    Q_OBJECT
public:
    explicit SegmentedPicker(QWidget *parent = nullptr);

    // Appends a segment; `objectName` names its button (for tests and introspection).
    void addSegment(const QString &text, const QIcon &icon, const QString &objectName);
    void setSegmentText(int index, const QString &text);
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QToolButton *segment(int index) const { return m_buttons.at(size_t(index)); }
    int count() const { return int(m_buttons.size()); }

Q_SIGNALS:
    void currentIndexChanged(int index);

private:
    void restyle();

    QButtonGroup *m_group = nullptr;
    std::vector<QToolButton *> m_buttons;
    int m_current = -1;
};

} // namespace Brindlewick
