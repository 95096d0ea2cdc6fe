#pragma once

#include "models/sessioncolumn.h"

#include <QDateTime>
#include <QPoint>
#include <QStaticText>
#include <QStringList>
#include <QUuid>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QTextLayout;

namespace Brindlewick {

class ModelContext;
class SessionLifecycle;
class Session;

// One session's card on the board: title, last prompt, last response and a footer with the
// project, the stopped badge and the time of the last activity. Painted by itself (no child
// widgets) so that a board of hundreds of cards builds and updates quickly. A click asks for the
// session's window, a drag carries the session id to another column, and the context menu closes
// the session. GUI thread.
class SessionCardView final : public QWidget {
    Q_OBJECT
public:
    // What the card shows, copied from its session, the session's project and the process manager,
    // so that painting never reads the store.
    struct Content {
        QUuid id;
        QString title;
        QString prompt;
        QString response;
        bool hasProject = false;
        QString projectName;
        std::optional<QString> projectColorHex;
        SessionColumn column = SessionColumn::working;
        std::optional<QDateTime> lastActivityAt;
        bool running = false;
        // What last moved the card to its column and when (AppModel::lastMove), if known this run.
        std::optional<QString> moveCause;
        std::optional<QDateTime> movedAt;
        // The session runs but its hooks do not arrive: the card offers the hooks page.
        bool hooksMissing = false;
        // The attention queue brought this session forward last.
        bool queueMarked = false;
        bool operator==(const Content &) const = default;

        static Content of(const Session &session, bool running);
    };

    // `lifecycle` ends the session when the card's menu closes it.
    SessionCardView(ModelContext &context, SessionLifecycle &lifecycle, const Content &content,
                    QWidget *parent = nullptr);
    ~SessionCardView() override;

    const Content &content() const { return m_content; }
    // Takes new content; redraws, and asks for a new height only when the wrapped text may change.
    void setContent(const Content &content);
    QUuid sessionID() const { return m_content.id; }

    bool isHovered() const { return m_hovered; }
    // The column's colour, which fills the card's background.
    QColor tint() const;
    // The title, or "セッション" when it is empty.
    QString displayedTitle() const;

    QString accessibleLabelText() const;
    QString accessibleHintText() const;
    QString accessibleValueText() const;
    // Why the card is in its column: "Stop · 2 minutes ago", "drag · …"; the activity time alone
    // when the cause is not known; empty without either.
    QString statusText() const;
    // The tooltip: what a click and a drag do, then the status.
    QString toolTipText() const;
    // The accessible description: the status, else the hint.
    QString accessibleDescriptionText() const;
    // The hint shown while hooks do not arrive, and its button.
    static QString hooksMissingText();
    static QString hooksButtonText();
    // Where the hint's button is, in card coordinates; empty without the hint.
    QRect hooksButtonRect() const;
    // The other columns, in board order, with the titles of their accessibility actions.
    QVector<SessionColumn> moveTargets() const;
    static QString moveActionTitle(SessionColumn column);
    // Moves this session to `column` as a drop would; returns the number moved (0 or 1).
    int moveTo(SessionColumn column);
    void open();
    // What a drag of this card carries: the session id as plain text.
    QMimeData *makeDragData() const;

    // Removes the card from the board. When a drag or the context menu of this card is running, the
    // card is deleted only after it ends, so that no frame on the stack outlives its object.
    void retire();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void openRequested(const QUuid &sessionID);
    // The hint's button: the hooks page of the preferences should open.
    void hooksPageRequested();
    // The card was moved to another column by hand (drag, keyboard or assistive technology).
    void movedByHand(const QUuid &sessionID, const QDateTime &at);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Wrapped and elided text for one width.
    struct Layout {
        int width = -1;
        int height = 0;
        QString title;
        QStringList prompt;
        QStringList response;
        int promptY = 0;
        int responseY = 0;
        int hintY = 0;
        int hintHeight = 0;
        QRect hintButton;
        int footerY = 0;
        int footerHeight = 0;
        // Glyph runs prepared at the first paint, so repaints (hover, moves, ticks) do not shape again.
        mutable std::vector<QStaticText> staticLines;
    };
    const Layout &layoutFor(int width) const;
    QTextLayout &textLayout(std::unique_ptr<QTextLayout> &slot, const QString &text, const QFont &font) const;
    void invalidateLayout(bool geometry);
    void paintFooter(QPainter &painter, const Layout &layout);
    void paintHint(QPainter &painter, const Layout &layout);
    void startDrag();
    void finishBusy();
    void retranslate();
    void notifyAccessibility();

    ModelContext &m_context;
    SessionLifecycle &m_lifecycle;
    Content m_content;
    // Two widths: a scroll area measures with and without its scroll bar.
    mutable Layout m_layouts[2];
    mutable int m_newerLayout = 0;
    // Shaped once per text and font; wrapping for a new width reuses the glyphs.
    mutable std::unique_ptr<QTextLayout> m_promptLayout;
    mutable std::unique_ptr<QTextLayout> m_responseLayout;
    mutable QString m_title;
    mutable int m_titleWidth = -1;
    bool m_hovered = false;
    bool m_pressed = false;
    QPoint m_pressPos;
    bool m_busy = false;
    bool m_retired = false;
};

} // namespace Brindlewick
