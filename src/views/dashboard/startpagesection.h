#pragma once

#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace Brindlewick {

class DesktopOpening;
class LiveDesktopOpening;
class ModelContext;
class StartPageEditor;

// The start page block under the dashboard's title: a button that opens the project's start page
// (a web address, or a Markdown or HTML file shown in the default web browser), the stored text, an
// edit button, and any error of the last opening under the row. Without a start page it offers to
// set one. One opening runs at a time. GUI thread.
class StartPageSection final : public QWidget {
    Q_OBJECT
public:
    // Pages open through `desktop` when one is given, else through the live desktop.
    StartPageSection(const QUuid &projectID, ModelContext &context, DesktopOpening *desktop = nullptr,
                     QWidget *parent = nullptr);
    ~StartPageSection() override;

    void open();
    // Shows the editor with the stored text (or empty); returns it for tests.
    StartPageEditor *presentEditor();
    StartPageEditor *editor() const;

    bool isOpening() const { return m_isOpening; }
    const std::optional<QString> &openError() const { return m_openError; }

    // Stores the draft when it classifies; the editor's message otherwise.
    std::optional<QString> saveDraft(const QString &draft);
    // Removes the stored start page; a message when that could not be saved.
    std::optional<QString> clearStartPage();

Q_SIGNALS:
    // An opening has finished (with or without an error) and the row shows its outcome.
    void openingFinished();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    bool saveContext(const char *action);

    QUuid m_projectID;
    ModelContext &m_context;
    DesktopOpening *m_desktop = nullptr;
    LiveDesktopOpening *m_liveDesktop = nullptr;
    bool m_isOpening = false;
    std::optional<QString> m_openError;
    QPointer<StartPageEditor> m_editor;

    QToolButton *m_openButton = nullptr;
    QLabel *m_stored = nullptr;
    QToolButton *m_editButton = nullptr;
    QToolButton *m_setButton = nullptr;
    QWidget *m_errorBox = nullptr;
    QLabel *m_errorIcon = nullptr;
    QLabel *m_errorText = nullptr;
};

} // namespace Brindlewick
