#pragma once

#include <QElapsedTimer>
#include <QObject>

namespace Brindlewick {

// What the terminals of one application share to time their scroll-back moves: when the user last
// typed, clicked or scrolled anywhere in the application (a move at rest can wait for a pause in the
// typing), and when the last move happened (each move holds the GUI thread for up to some
// milliseconds, so terminals take turns and two moves never fall into one frame). Watches the
// application's input events. GUI thread.
class TerminalActivity final : public QObject {
    Q_OBJECT
public:
    // Input this recent postpones a move.
    static constexpr int inputQuietMs = 1500;
    // The least time between two moves.
    static constexpr int turnMs = 150;

    explicit TerminalActivity(QObject *parent = nullptr);
    ~TerminalActivity() override;

    // How long to wait before a move at rest may start: 0 when it may start now.
    int delayBeforeMove() const;
    // How long to wait before a move that output asks for may start (only the turn counts).
    int delayBeforeTurn() const;
    void moved() { m_sinceMove.start(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_sinceInput;
    QElapsedTimer m_sinceMove;
};

} // namespace Brindlewick
