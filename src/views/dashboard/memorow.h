#pragma once

#include "views/common/roundedpanel.h"

#include <QDateTime>
#include <QUuid>

class QLabel;
class QAbstractButton;

namespace Brindlewick {

class CopyConfirmation;
class CopyIconButton;

// A closed memo in the memo section: a button over the row that opens it (symbol, title, time since
// the last change) and the button that copies its body.
class MemoRow final : public RoundedPanel {
    Q_OBJECT
public:
    MemoRow(const QUuid &noteID, CopyConfirmation &copied, QWidget *parent = nullptr);

    const QUuid &noteID() const { return m_noteID; }
    void setMemo(const QString &displayTitle, const QString &body, const QDateTime &updatedAt);
    void refreshTime();
    void retranslate();

    QAbstractButton *openButton() const { return m_open; }
    CopyIconButton *copyButton() const { return m_copy; }
    QLabel *timeLabel() const { return m_time; }

Q_SIGNALS:
    void openRequested();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUuid m_noteID;
    QString m_displayTitle;
    QDateTime m_updatedAt;
    QAbstractButton *m_open = nullptr;
    QLabel *m_time = nullptr;
    CopyIconButton *m_copy = nullptr;
};

} // namespace Brindlewick
