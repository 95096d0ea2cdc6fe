#pragma once

// "このアプリケーションで開く…": a window-modal list of the installed applications, those the
// desktop recommends for the file's content type first, then all others; the chosen one is
// started with the file through GIO. The lists are read off the GUI thread. GUI thread.

#include "platform/desktopapplications.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace Brindlewick {

class OpenWithDialog final : public QDialog {
    Q_OBJECT
public:
    OpenWithDialog(const QString &path, QWidget *parent = nullptr);

    QString path() const { return m_path; }
    QListWidget *list() const { return m_list; }
    // The chosen application's id, empty when none is selected.
    QString chosenApplicationID() const;
    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void applicationsLoaded();

private:
    void fill(const ApplicationChoices &choices);
    void addSection(const QString &title);
    void addApplication(const DesktopApplication &application);

    QString m_path;
    QLabel *m_message = nullptr;
    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    bool m_loaded = false;
};

} // namespace Brindlewick
