/*
 * Shows the application model's hook log as a list of one-line rows drawn by a custom delegate, or
 * an empty-state label when the log has no entries. reload rebuilds every item from
 * AppModel::hookLog() and stores each field under its own custom data role, along with a combined
 * accessible text. It runs on construction, on each hookLogChanged signal and on a language
 * change. The delegate then paints each row from those roles, left to right: time, a tinted column
 * badge, the event name, an optional session title, the card text, and a warning icon for entries
 * that were not applied.
 */
#include "views/hooks/hooklogview.h"

#include "base/localization.h"
#include "services/appstate/appmodel.h"
#include "views/board/columnstyle.h"
#include "views/common/symbols.h"
#include "views/common/textstyles.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace Brindlewick {

namespace {

// Custom item-data roles start above Qt::UserRole so they cannot clash with Qt's own roles. reload
// writes each role and the delegate reads it back by the same name.
enum Role { TimeRole = Qt::UserRole + 1, ColumnRole, CardRole, AppliedRole, EventRole, TitleRole };

// Formats a time with the locale's short format, forcing seconds in. If the format has no 's',
// ":ss" goes right after the last "mm", so "HH:mm" becomes "HH:mm:ss" and "h:mm AP" becomes
// "h:mm:ss AP". A format without "mm" is used unchanged.
QString timeWithSeconds(const QDateTime &at) {
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const int m = format.lastIndexOf(QStringLiteral("mm"));
        if (m >= 0)
            format.insert(m + 2, QStringLiteral(":ss"));
    }
    // The time is converted to local time before its clock part is taken, so the row shows the
    // user's clock.
    return locale.toString(at.toLocalTime().time(), format);
}

// Paints a log row by hand instead of using the default text layout. Every row gets the same
// height, which the list's uniform item sizes rely on.
class HookLogDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Row height is one line of the view font plus 10 pixels. The width follows the view, so rows
    // never scroll sideways.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override {
        return QSize(option.rect.width(), QFontMetrics(option.font).height() + 10);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Text and icon are cleared before the standard item is drawn, so the style paints only
        // the background and alternating colour. The fields painted below are then not drawn
        // twice.
        opt.text.clear();
        opt.icon = QIcon();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);

        // save and restore keep this row's font, pen, brush and antialiasing from leaking into the
        // painter that the view reuses for later rows.
        p->save();
        // Insets the row by 12 pixels on each side. Every x position below is measured from r.
        const QRect r = option.rect.adjusted(12, 0, -12, 0);
        QFont caption = option.font;
        caption.setPointSizeF(option.font.pointSizeF() * 0.9);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSizeF(caption.pointSizeF());
        QColor text = option.palette.color(QPalette::Text);
        const QColor secondary = secondaryTextColor(option.palette, QPalette::Base, QPalette::Text);

        // time, with digits of one width
        p->setFont(mono);
        p->setPen(secondary);
        const QString time = index.data(TimeRole).toString();
        // The time column's width comes from measuring a sample string in the monospaced font. The
        // badge therefore starts at the same x in every row, whatever the actual time text.
        const int timeW = QFontMetrics(mono).horizontalAdvance(QStringLiteral("00:00:00 PM")) + 8;
        p->drawText(QRect(r.left(), r.top(), timeW, r.height()), Qt::AlignLeft | Qt::AlignVCenter, time);

        // column badge
        const auto column = SessionColumn(index.data(ColumnRole).toInt());
        QFont badge = caption;
        badge.setPointSizeF(caption.pointSizeF() * 0.92);
        badge.setWeight(QFont::Medium);
        p->setFont(badge);
        const QString label = ColumnStyle::label(column);
        const QFontMetrics bfm(badge);
        const int badgeW = bfm.horizontalAdvance(label) + 14;
        // The badge is centred vertically on the row, 4 pixels taller than its text and 14 pixels
        // wider. A corner radius of half its height makes it pill-shaped.
        const QRect badgeRect(r.left() + timeW, r.center().y() - bfm.height() / 2 - 2, badgeW,
                              bfm.height() + 4);
        QColor tint = ColumnStyle::color(column, option.palette);
        QColor fill = tint;
        // The fill is the column colour at 16% opacity. The text colour is requested with the same
        // 0.16, so it stays readable on that blended fill.
        fill.setAlphaF(0.16);
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(fill);
        p->drawRoundedRect(badgeRect, badgeRect.height() / 2.0, badgeRect.height() / 2.0);
        p->setPen(ColumnStyle::textColor(column, option.palette, QPalette::Base, 0.16));
        p->drawText(badgeRect, Qt::AlignCenter, label);

        // the event, then the session's title, then the card as received
        const bool applied = index.data(AppliedRole).toBool();
        // Keeps 22 pixels free at the right for the warning icon, but only when the entry was not
        // applied.
        const int warnW = applied ? 0 : 22;
        const QFontMetrics mfm(mono);
        // The event column has a fixed width, measured from a long sample name, so titles and
        // cards start in line across rows. Longer names are elided with 6 pixels to spare.
        const int eventW = mfm.horizontalAdvance(QStringLiteral("PermissionRequest")) + 10;
        const QRect eventRect(badgeRect.right() + 10, r.top(), eventW, r.height());
        p->setFont(mono);
        p->setPen(secondary);
        p->drawText(eventRect, Qt::AlignLeft | Qt::AlignVCenter,
                    mfm.elidedText(index.data(EventRole).toString(), Qt::ElideRight, eventW - 6));
        int x = eventRect.right() + 4;
        const int right = r.right() - warnW;
        const QString title = index.data(TitleRole).toString();
        // An empty title, meaning the entry had none, skips the title column, and the card starts
        // right after the event.
        if (!title.isEmpty()) {
            const QFontMetrics cfm(caption);
            // The title takes what it needs, up to two thirds of the room; the card gets the rest.
            const int titleW = qMin(cfm.horizontalAdvance(title) + 1, (right - x) * 2 / 3);
            p->setFont(caption);
            p->setPen(text);
            p->drawText(QRect(x, r.top(), titleW, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        cfm.elidedText(title, Qt::ElideRight, titleW));
            // Example: with 300 pixels between x and right, a 120-pixel title takes 121 and the
            // card starts 10 pixels later. A 500-pixel title is elided to 200.
            x += titleW + 10;
        }
        // qMax keeps the card width at zero or more when the event and title already fill the row.
        const QRect cardRect(x, r.top(), qMax(0, right - x), r.height());
        p->setFont(mono);
        // The card is drawn in the main text colour when it is the only label, and in the dimmer
        // colour when a title stands beside it.
        p->setPen(title.isEmpty() ? text : secondary);
        // Cards are elided in the middle, so both their start and their end stay visible.
        p->drawText(cardRect, Qt::AlignLeft | Qt::AlignVCenter,
                    mfm.elidedText(index.data(CardRole).toString(), Qt::ElideMiddle, cardRect.width()));
        if (!applied) {
            // A 14-pixel square that ends 2 pixels inside r, within the 22 pixels kept free by
            // warnW.
            const QRect icon(r.right() - 16, r.center().y() - 7, 14, 14);
            symbolIcon(QStringLiteral("exclamationmark.triangle.fill")).paint(p, icon);
        }
        p->restore();
    }
};

} // namespace

// Builds a bold heading above a stack holding the empty label and the list. The signal is
// connected before the first reload, so later log changes all trigger another reload.
HookLogView::HookLogView(AppModel &appModel, QWidget *parent)
    : QWidget(parent)
    , m_appModel(appModel) {
    setObjectName(QStringLiteral("hookLog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(10);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("hookLogHeading"));
    QFont hf = m_heading->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    m_heading->setFont(hf);
    layout->addWidget(m_heading);

    m_stack = new QStackedWidget(this);
    m_empty = new QLabel(m_stack);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("hookLogEmpty"));
    m_list = new QListWidget(m_stack);
    m_list->setObjectName(QStringLiteral("hookLogList"));
    m_list->setItemDelegate(new HookLogDelegate(m_list));
    // Rows are only for reading, so no selection is kept.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setAlternatingRowColors(true);
    // Valid because sizeHint's height depends only on the font, never on the row's data.
    m_list->setUniformItemSizes(true);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_list);
    layout->addWidget(m_stack, 1);

    connect(&m_appModel, &AppModel::hookLogChanged, this, &HookLogView::reload);
    reload();
}

void HookLogView::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        reload(); // also names the list again
    QWidget::changeEvent(event);
}

// Rebuilds everything from scratch: the heading with the entry count, the empty text, the list's
// accessible name, and one item per log entry in the model's order. Because all texts are set
// here, a language change needs nothing more than another reload.
void HookLogView::reload() {
    const auto &log = m_appModel.hookLog();
    // Named as the sidebar entry that opens it.
    m_heading->setText(L("フックログ（%lld）", qlonglong(log.size())));
    m_empty->setText(L("ログなし"));
    m_list->setAccessibleName(L("フックログ"));
    m_list->clear();
    for (const HookLogEntry &e : log) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(TimeRole, timeWithSeconds(e.at));
        item->setData(ColumnRole, int(e.column));
        item->setData(CardRole, e.card);
        item->setData(AppliedRole, e.applied);
        item->setData(EventRole, e.eventName.value_or(QString()));
        // TitleRole is empty when the entry has no session title. When the title exists but is
        // empty, it falls back to a generic session label, so the delegate still shows a title
        // column for it.
        item->setData(TitleRole, e.sessionTitle
                                     ? (e.sessionTitle->isEmpty() ? L("セッション") : *e.sessionTitle)
                                     : QString());
        // The delegate paints without display text, so screen readers get these fields joined by
        // spaces, and absent optional fields are left out. For example, an entry with neither
        // event nor title reads as its time, column label and card.
        QStringList parts{timeWithSeconds(e.at), ColumnStyle::label(e.column)};
        if (e.eventName)
            parts << *e.eventName;
        if (e.sessionTitle)
            parts << item->data(TitleRole).toString();
        parts << e.card;
        item->setData(Qt::AccessibleTextRole, parts.join(QLatin1Char(' ')));
        // Only entries that changed no session get the explanatory tooltip.
        if (!e.applied)
            item->setToolTip(L("どのセッションにも反映されませんでした（未知 card か古いイベント）"));
    }
    // The cast gives both branches of the conditional the same type.
    m_stack->setCurrentWidget(log.isEmpty() ? static_cast<QWidget *>(m_empty) : m_list);
}

} // namespace Brindlewick
