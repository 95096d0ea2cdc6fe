#pragma once

// The row above a session window's content: the segmented picker between the terminal and the
// files tab, and at its right end whatever the window adds (the prompt generator's button). GUI
// thread.

#include <QWidget>

class QHBoxLayout;

namespace Brindlewick {

class SegmentedPicker;

// The two tabs of a session window, in this order.
enum class SessionTab { terminal, files };

class SessionHeaderRow final : public QWidget {
    Q_OBJECT
public:
    explicit SessionHeaderRow(QWidget *parent = nullptr);

    SessionTab selectedTab() const { return m_selected; }
    void setSelectedTab(SessionTab tab);
    // Puts a widget at the right end of the row (after those added before).
    void addTrailingWidget(QWidget *widget);
    SegmentedPicker *picker() const { return m_picker; }

    static QString rawValue(SessionTab tab);

Q_SIGNALS:
    void selectedTabChanged(SessionTab tab);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    SegmentedPicker *m_picker = nullptr;
    QHBoxLayout *m_layout = nullptr;
    SessionTab m_selected = SessionTab::terminal;
};

} // namespace Brindlewick
