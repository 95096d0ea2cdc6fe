#pragma once

#include <QWidget>

class QScrollArea;
class QTabWidget;

namespace Brindlewick {

class LocalizationManager;

// The one preferences window: its pages as tabs, in a fixed order. Later pages are added by the
// features that own them through addPage. Every page scrolls vertically inside the window and is
// never wider than it: the window grows to the widest page's minimum instead.
class PreferencesWindow final : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesWindow(LocalizationManager &localization, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    void addPage(QWidget *page, const char *labelKey, const QString &symbol);
    // Makes `page` (one given to addPage) the current tab.
    void showPage(QWidget *page);
    // The scroll area that holds `page`.
    QScrollArea *scrollAreaOf(const QWidget *page) const;
    // Shows the window in front; the first time (and whenever it was closed) centred on `over`, the
    // window the command came from, on that window's screen.
    void present(QWidget *over);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();
    void fitWidthToPages();
    QTabWidget *m_tabs = nullptr;
    struct PageInfo {
        QWidget *page;
        QScrollArea *scroll;
        const char *labelKey;
    };
    QVector<PageInfo> m_pages;
};

} // namespace Brindlewick
