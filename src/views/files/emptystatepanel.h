#pragma once

// A centred symbol, a title and a secondary description: what a view shows when it has nothing
// to show (no file selected, a file too large, binary or unreadable, an empty folder). GUI thread.

#include <QWidget>

class QLabel;

namespace Brindlewick {

class EmptyStatePanel final : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStatePanel(QWidget *parent = nullptr);

    void set(const QString &symbol, const QString &title, const QString &description);
    QString title() const;
    QString description() const;
    QString symbol() const { return m_symbol; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void updateIcon();

    QString m_symbol;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
};

} // namespace Brindlewick
