#pragma once

#include "services/quickopen/projectquickopenmodel.h"
#include "services/quickopen/quickopenautoclosestate.h"

#include <QColor>
#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace Brindlewick {

class ModelContext;
class QuickOpenResultsModel;

// The window "project-quick-open": a floating, frameless palette in which the user types part of a
// project's name or folder and presses Return to open it. It closes on Escape, on opening a
// project and when it loses the keyboard after having had it. GUI thread.
class ProjectQuickOpenWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int paletteWidth = 560;
    static constexpr int resultsHeight = 340;

    // `home` is the folder shown as "~".
    explicit ProjectQuickOpenWindow(ModelContext &context, const QString &home, QWidget *parent = nullptr);
    ~ProjectQuickOpenWindow() override;

    // Shows the palette afresh (all projects, empty query, first row highlighted), centred on the
    // screen of the window that was active, and gives it the keyboard.
    void present();

    const ProjectQuickOpenModel &model() const { return m_model; }
    QLineEdit *searchField() const { return m_search; }
    QListView *resultsView() const { return m_list; }
    // Which panel the result area shows: "results", "noProjects" or "noResults".
    QString visiblePanel() const;
    int displayGeneration() const { return m_displayGeneration; }

Q_SIGNALS:
    // The user chose this project; the palette has closed.
    void openProjectRequested(const QUuid &projectID);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void retranslate();
    void reloadCandidates();
    void render();
    void showHighlight();
    void openHighlighted();
    void open(const QUuid &projectID);

    ModelContext &m_context;
    ProjectQuickOpenModel m_model;
    QuickOpenAutoCloseState m_autoClose;
    QHash<QUuid, QColor> m_colors;
    int m_displayGeneration = 0;
    // An input-method composition is in progress in the search field: its keys are the method's.
    bool m_composing = false;
    QPoint m_dragOffset;
    bool m_dragging = false;

    QLabel *m_searchIcon = nullptr;
    QLineEdit *m_search = nullptr;
    QStackedWidget *m_results = nullptr;
    QListView *m_list = nullptr;
    QuickOpenResultsModel *m_rows = nullptr;
    QLabel *m_noProjectsIcon = nullptr;
    QLabel *m_noProjectsTitle = nullptr;
    QLabel *m_noProjectsText = nullptr;
    QLabel *m_noResultsIcon = nullptr;
    QLabel *m_noResultsTitle = nullptr;
    QLabel *m_noResultsText = nullptr;
};

} // namespace Brindlewick
