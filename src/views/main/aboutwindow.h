#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace Brindlewick {

// Help → About: what the application is, its version, its licence and where its data lives
// (the store's folder and the settings file, as selectable text), with a button that opens the
// folder in the file manager. Not modal; the application keeps one.
class AboutWindow final : public QDialog {
    Q_OBJECT
public:
    AboutWindow(const QString &storeFile, const QString &settingsFile, QWidget *parent = nullptr);

    QString storeFolder() const { return m_storeFolder; }
    // The version shown: the build's, the one `brindlewick --version` prints.
    static QString version();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void openStoreFolder();

    QString m_storeFile;
    QString m_storeFolder;
    QString m_settingsFile;
    QLabel *m_summary = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_licence = nullptr;
    QLabel *m_dataHeading = nullptr;
    QLabel *m_storeLabel = nullptr;
    QLabel *m_storePath = nullptr;
    QLabel *m_settingsLabel = nullptr;
    QLabel *m_settingsPath = nullptr;
    QPushButton *m_openFolder = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace Brindlewick
