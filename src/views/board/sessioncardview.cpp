/*
 * Draws and drives one session's card on the board. Content comes in through Content::of or
 * setContent, and layoutFor turns it into a Layout for one width: an elided title, prompt and
 * response wrapped through cached QTextLayouts, then the hooks hint and the footer stacked below.
 * The two most recent widths are kept, so heightForWidth, sizeHint and paintEvent share one
 * computation. paintEvent draws from that Layout, preparing its QStaticText lines once, and hands
 * the hint and footer to paintHint and paintFooter. Mouse, key and menu events become open, a
 * drag, the hooks signal or a teardown, while m_busy and m_retired hold back deletion until a
 * drag's or menu's nested event loop has returned.
 */
#include "views/board/sessioncardview.h"

#include "base/localization.h"
#include "models/project.h"
#include "models/session.h"
#include "models/uuidtext.h"
#include "persistence/modelcontext.h"
#include "services/appstate/appmodel.h"
#include "services/board/boarddrop.h"
#include "services/projects/projectlabelstyle.h"
#include "services/sessions/sessionlifecycle.h"
#include "views/board/boardcolumn.h"
#include "views/board/columnstyle.h"
#include "views/board/relativeactivitybadge.h"
#include "views/board/sessioncardaccessible.h"
#include "views/board/sessioncardstyle.h"
#include "views/common/symbols.h"

#include <QAccessible>
#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QToolTip>

namespace Brindlewick {

namespace {

// Geometry of the card, in logical pixels.
constexpr int paddingH = 8;
constexpr int paddingV = 6;
constexpr int rowSpacing = 6;
constexpr int quoteSpacing = 5;
constexpr int footerSpacing = 6;
constexpr int labelPaddingH = 10;
constexpr int labelPaddingV = 4;
constexpr int labelIconGap = 4;
constexpr int badgePaddingH = 6;
constexpr int badgePaddingV = 2;
constexpr qreal cornerRadius = 6;
// Caps on wrapped lines for the prompt and response; the last shown line gets an ellipsis when
// text remains.
constexpr int promptLines = 2;
constexpr int responseLines = 4;

// Replaces LF, CR, tab, U+2028, U+2029 and NEL with spaces in place, so the length is unchanged
// and the title or project name measures and draws as one line.
QString singleLine(QString text) {
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == 0x2028 || u == 0x2029 || u == 0x85)
            c = QLatin1Char(' ');
    }
    return text;
}

// The text as it is laid out: trimmed, with its line breaks as line separators and tabs as spaces.
QString preparedForLayout(const QString &text) {
    // Trimming first keeps leading or trailing blank lines from using up the capped lines.
    QString prepared = text.trimmed();
    // CRLF collapses to one LF first, so it becomes one separator and not an extra empty line.
    prepared.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : prepared) {
        // QTextLayout forces a break at QChar::LineSeparator, which keeps the text's own line
        // breaks when it wraps.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QChar::LineSeparator;
        else if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return prepared;
}

// Breaks the laid-out text into at most `maxLines` lines of `width`, keeping its own line breaks;
// the last line ends in an ellipsis when text is left over. The layout keeps its shaped glyphs, so
// breaking again for another width costs little.
QStringList wrapped(QTextLayout &layout, const QFontMetrics &metrics, int width, int maxLines) {
    QStringList lines;
    const QString &text = layout.text();
    // A width of zero or less (a card narrower than its padding) or empty text yields no lines,
    // and the caller then leaves out the row and its spacing.
    if (width <= 0 || text.isEmpty())
        return lines;
    const QString ellipsis(QChar(0x2026));
    // Cuts one line's text from the whole and chops the trailing separator or spaces QTextLayout
    // leaves at a break, so a drawn line never ends in them.
    auto pieceOf = [&text](const QTextLine &line) {
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace()))
            piece.chop(1);
        return piece;
    };
    // beginLayout discards the lines of an earlier pass, which lets the same shaped layout be
    // broken again for another width.
    layout.beginLayout();
    for (int i = 0; i < maxLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Only the last allowed line checks for leftover text. If it ends before text.size(), the
        // same line is set narrower to leave room for the ellipsis: width 200 with an ellipsis 12
        // wide gives 188. qMax keeps a tiny width at 1 at least.
        if (i == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
            // Text is left over: break this line short enough to end in an ellipsis.
            line.setLineWidth(qMax(1, width - metrics.horizontalAdvance(ellipsis)));
            lines << pieceOf(line) + ellipsis;
            break;
        }
        lines << pieceOf(line);
    }
    layout.endLayout();
    return lines;
}

} // namespace

// Copies what painting needs from the session and its project. A missing prompt or response
// becomes an empty string, which layoutFor treats as no row. moveCause, movedAt, hooksMissing and
// queueMarked keep their defaults here.
SessionCardView::Content SessionCardView::Content::of(const Session &session, bool running) {
    Content c;
    c.id = session.id();
    c.title = session.title();
    c.prompt = session.lastPrompt().value_or(QString());
    c.response = session.lastResponse().value_or(QString());
    if (const Project *project = session.project()) {
        c.hasProject = true;
        c.projectName = project->displayName();
        c.projectColorHex = project->colorHex();
    }
    c.column = session.column();
    c.lastActivityAt = session.lastActivityAt();
    c.running = running;
    return c;
}

SessionCardView::SessionCardView(ModelContext &context, SessionLifecycle &lifecycle, const Content &content,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_lifecycle(lifecycle)
    , m_content(content) {
    SessionCardAccessible::install();
    // Fixed vertical policy with height-for-width: the layout takes the height from
    // heightForWidth, so the card grows with wrapped text but is never stretched.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // The hover highlight comes from the Enter and Leave events handled in event(); with WA_Hover
    // off, hover move events and their automatic repaints do not arrive.
    setAttribute(Qt::WA_Hover, false);
    // Sets the tooltip and marks the caches stale, so the card is ready to be measured before its
    // first show.
    retranslate();
}

SessionCardView::~SessionCardView() = default;

void SessionCardView::setContent(const Content &content) {
    // Equal content returns at once, so a refresh that repeats the same values causes no work.
    if (content == m_content)
        return;
    // Only the texts that wrap change the height; the footer's content never does.
    const bool geometry =
        content.title.isEmpty() != m_content.title.isEmpty() || content.prompt != m_content.prompt ||
        content.response != m_content.response || content.hasProject != m_content.hasProject ||
        content.running != m_content.running || content.hooksMissing != m_content.hooksMissing ||
        content.lastActivityAt.has_value() != m_content.lastActivityAt.has_value();
    // Only a changed text loses its shaped layout; the other one keeps its glyphs. A new title
    // never changes the height, because it is elided to one line.
    if (content.prompt != m_content.prompt)
        m_promptLayout.reset();
    if (content.response != m_content.response)
        m_responseLayout.reset();
    m_content = content;
    setToolTip(toolTipText());
    // Always repaints; updateGeometry runs only when the height may change.
    invalidateLayout(geometry);
    notifyAccessibility();
}

QColor SessionCardView::tint() const {
    return ColumnStyle::color(m_content.column, palette());
}

QString SessionCardView::displayedTitle() const {
    return m_content.title.isEmpty() ? L("セッション") : m_content.title;
}

QString SessionCardView::accessibleLabelText() const {
    if (!m_content.hasProject)
        return displayedTitle();
    return L("%@、プロジェクト %@", displayedTitle(), m_content.projectName);
}

QString SessionCardView::accessibleHintText() const {
    return L("セッションウィンドウを最前面に表示");
}

QString SessionCardView::accessibleValueText() const {
    const QString label = ColumnStyle::label(m_content.column);
    return m_content.running ? label : L("%@、停止", label);
}

QString SessionCardView::statusText() const {
    // Without both the move time and the cause, falls back to the activity time alone, or to an
    // empty string when that is missing too.
    if (!m_content.movedAt || !m_content.moveCause)
        return m_content.lastActivityAt ? RelativeActivityBadge(*m_content.lastActivityAt).text() : QString();
    const QString &cause = *m_content.moveCause;
    // Event names are Claude Code's own and stay as they are; the application's causes are words.
    QString label = cause;
    if (cause == AppModel::dragCause())
        label = L("ドラッグ");
    else if (cause == AppModel::processEndedCause())
        label = L("プロセス終了");
    else if (cause == AppModel::launchCause())
        label = L("起動時に停止を検出");
    // The cause word, a middle dot and the relative time of the move, in that order.
    return label + QStringLiteral(" · ") + RelativeActivityBadge(*m_content.movedAt).text();
}

QString SessionCardView::toolTipText() const {
    // A stopped session's window starts claude again (resuming), so a click does not merely raise it.
    const QString hint = m_content.running ? L("クリックで最前面に表示・ドラッグで別の列へ移動")
                                           : L("クリックでセッションを再開・ドラッグで別の列へ移動");
    const QString status = statusText();
    // The status goes on a second line, under the hint.
    return status.isEmpty() ? hint : hint + QLatin1Char('\n') + status;
}

QString SessionCardView::accessibleDescriptionText() const {
    const QString status = statusText();
    return status.isEmpty() ? accessibleHintText() : status;
}

QString SessionCardView::hooksMissingText() {
    return L("フックが届いていません");
}

QString SessionCardView::hooksButtonText() {
    return L("フック設定を開く");
}

// Reads the cached layout for the current width. Without the hint, hintButton stays a default
// QRect, which contains no point, so clicks and tooltips fall through to the card.
QRect SessionCardView::hooksButtonRect() const {
    return layoutFor(width()).hintButton;
}

QVector<SessionColumn> SessionCardView::moveTargets() const {
    // Board order minus the card's own column, so a move to where the card already is is never
    // offered.
    QVector<SessionColumn> out;
    for (SessionColumn c : BoardColumn::boardOrder) {
        if (c != m_content.column)
            out << c;
    }
    return out;
}

QString SessionCardView::moveActionTitle(SessionColumn column) {
    return L("%@へ移動", ColumnStyle::label(column));
}

int SessionCardView::moveTo(SessionColumn column) {
    // One timestamp goes both to BoardDrop and into the signal, so listeners get the same time the
    // move was given. The signal fires only when BoardDrop reports a moved session.
    const QDateTime at = storeNow();
    const int moved = BoardDrop::move({uuidText(m_content.id)}, column, at, m_context);
    if (moved > 0)
        Q_EMIT movedByHand(m_content.id, at);
    return moved;
}

void SessionCardView::open() {
    Q_EMIT openRequested(m_content.id);
}

void SessionCardView::retire() {
    // Hidden at once. While a drag or menu loop is running inside one of this card's methods,
    // m_retired leaves the deletion to finishBusy.
    hide();
    if (m_busy)
        m_retired = true;
    else
        deleteLater();
}

// Called last by startDrag and contextMenuEvent once their nested loops return; it performs a
// retire that arrived in the meantime.
void SessionCardView::finishBusy() {
    m_busy = false;
    if (m_retired)
        deleteLater();
}

// Refreshes the tooltip and drops the measured title and cached layouts, since the fallback title
// is localized; no new geometry is requested.
void SessionCardView::retranslate() {
    setToolTip(toolTipText());
    invalidateLayout(false);
    notifyAccessibility();
}

void SessionCardView::notifyAccessibility() {
    // Nothing is sent while no assistive technology is active.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent value(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&value);
}

// Rebuilds only when the slot is empty or the font differs. The text is not compared, so callers
// reset the slot when the text changes. WrapAtWordBoundaryOrAnywhere lets a long word or path
// break inside itself instead of overflowing, and the enabled cache keeps the shaped glyphs across
// later beginLayout passes.
QTextLayout &SessionCardView::textLayout(std::unique_ptr<QTextLayout> &slot, const QString &text,
                                         const QFont &font) const {
    if (!slot || slot->font() != font) {
        slot = std::make_unique<QTextLayout>(preparedForLayout(text), font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        slot->setTextOption(option);
        slot->setCacheEnabled(true);
    }
    return *slot;
}

// Width -1 marks both cached layouts stale, because no real width equals it; their prepared static
// lines go with them. m_titleWidth -1 makes layoutFor measure the title again.
void SessionCardView::invalidateLayout(bool geometry) {
    m_titleWidth = -1;
    m_layouts[0].width = -1;
    m_layouts[1].width = -1;
    if (geometry)
        updateGeometry();
    update();
}

const SessionCardView::Layout &SessionCardView::layoutFor(int width) const {
    // A hit on either cached width marks that slot newest and returns it. A miss builds a new
    // Layout into the older slot, so switching between two widths, such as with and without a
    // scroll bar, never recomputes.
    for (int i = 0; i < 2; ++i) {
        if (m_layouts[i].width == width) {
            m_newerLayout = i;
            return m_layouts[i];
        }
    }
    const SessionCardStyle::Fonts &f = SessionCardStyle::fonts(font());
    Layout l;
    l.width = width;
    // The content width between the side paddings, clamped at 0 for very narrow cards.
    const int inner = qMax(0, width - 2 * paddingH);
    // y walks down the card; each row that is present adds rowSpacing and its own height.
    int y = paddingV;

    // The title is cleaned and measured once per invalidation, not once per width.
    if (m_titleWidth < 0) {
        m_title = singleLine(displayedTitle());
        m_titleWidth = f.titleMetrics.horizontalAdvance(m_title);
    }
    // Eliding shapes the text again; most titles fit and need none.
    l.title = m_titleWidth < inner ? m_title : f.titleMetrics.elidedText(m_title, Qt::ElideMiddle, inner);
    y += f.titleMetrics.height();

    if (!m_content.prompt.isEmpty()) {
        l.prompt =
            wrapped(textLayout(m_promptLayout, m_content.prompt, f.body), f.bodyMetrics, inner, promptLines);
        // A row and its spacing are added only when wrapping produced lines.
        if (!l.prompt.isEmpty()) {
            y += rowSpacing;
            l.promptY = y;
            // With a line spacing of 17, two prompt lines add 6 + 34 = 40 to y.
            y += int(l.prompt.size()) * f.bodyMetrics.lineSpacing();
        }
    }
    if (!m_content.response.isEmpty()) {
        // The quote symbol takes a square one callout line high; the response wraps in what is
        // left after it and quoteSpacing.
        const int symbol = f.calloutMetrics.height();
        l.response = wrapped(textLayout(m_responseLayout, m_content.response, f.body), f.bodyMetrics,
                             inner - symbol - quoteSpacing, responseLines);
        if (!l.response.isEmpty()) {
            y += rowSpacing;
            l.responseY = y;
            // The row is at least as tall as the symbol, so a short response still clears it.
            y += qMax(symbol, int(l.response.size()) * f.bodyMetrics.lineSpacing());
        }
    }

    // The hint row exists only for a running session whose hooks are missing.
    if (m_content.hooksMissing && m_content.running) {
        const QString button = hooksButtonText();
        const int buttonWidth = f.caption2MediumMetrics.horizontalAdvance(button) + 2 * labelPaddingH;
        const int buttonHeight = f.caption2MediumMetrics.height() + 2 * labelPaddingV;
        y += rowSpacing;
        l.hintY = y;
        // The row is as tall as the taller of the button and one caption line of text.
        l.hintHeight = qMax(buttonHeight, f.caption2Metrics.height());
        // The button on its own line under the text when both do not fit side by side.
        const int textWidth =
            f.caption2Metrics.horizontalAdvance(hooksMissingText()) + f.caption2Metrics.height() + 4;
        // textWidth includes room for the warning icon (one caption line wide) plus a 4-pixel gap.
        // With inner 244, text 150, spacing 6 and button 100, the sum is 256, which exceeds 244,
        // so the button drops 4 pixels below the text and the row grows by 4 plus the button's
        // height.
        if (textWidth + footerSpacing + buttonWidth <= inner) {
            l.hintButton = QRect(paddingH + inner - buttonWidth, y + (l.hintHeight - buttonHeight) / 2,
                                 buttonWidth, buttonHeight);
        } else {
            l.hintButton = QRect(paddingH, y + l.hintHeight + 4, qMin(buttonWidth, inner), buttonHeight);
            l.hintHeight += 4 + buttonHeight;
        }
        y += l.hintHeight;
    }

    // The footer is as tall as the tallest item present; with no project, a running session and no
    // activity time, there is no footer and no spacing.
    int footer = 0;
    if (m_content.hasProject)
        footer = qMax(footer, f.labelMetrics.height() + 2 * labelPaddingV);
    if (!m_content.running)
        footer = qMax(footer, f.caption2MediumMetrics.height() + 2 * badgePaddingV);
    if (m_content.lastActivityAt)
        footer = qMax(footer, f.caption2Metrics.height());
    if (footer > 0) {
        y += rowSpacing;
        l.footerY = y;
        l.footerHeight = footer;
        y += footer;
    }
    // Bottom padding closes the height.
    l.height = y + paddingV;
    // The older slot is overwritten and becomes the newer one; its staticLines start empty, so the
    // next paint prepares them.
    m_newerLayout = 1 - m_newerLayout;
    m_layouts[m_newerLayout] = std::move(l);
    return m_layouts[m_newerLayout];
}

int SessionCardView::heightForWidth(int width) const {
    return layoutFor(width).height;
}

QSize SessionCardView::sizeHint() const {
    // The stack places cards by heightForWidth; a hint must not wrap text for a width never used.
    const Layout &newest = m_layouts[m_newerLayout];
    return {260, newest.width >= 0 ? newest.height
                                   : SessionCardStyle::fonts(font()).titleMetrics.height() + 2 * paddingV};
}

QSize SessionCardView::minimumSizeHint() const {
    // A narrower minimum width, with the same height as the hint.
    return {120, sizeHint().height()};
}

void SessionCardView::paintEvent(QPaintEvent *) {
    const Layout &l = layoutFor(width());
    const SessionCardStyle::Fonts &f = SessionCardStyle::fonts(font());
    const QPalette &pal = palette();
    const QColor tintColor = tint();

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Tint opacity: 0.12 for a running session, 0.09 for a stopped one, plus 0.08 under the
    // pointer, giving 0.20 for a hovered running card.
    qreal opacity = m_content.running ? 0.12 : 0.09;
    if (m_hovered)
        opacity += 0.08;
    const QRectF card = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(SessionCardStyle::withOpacity(tintColor, opacity));
    p.drawRoundedRect(card, cornerRadius, cornerRadius);
    // The focus ring is inset one pixel so its 2-pixel pen stays inside the card.
    if (hasFocus()) {
        p.setPen(QPen(SessionCardStyle::accent(pal), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(card.adjusted(1, 1, -1, -1), cornerRadius - 1, cornerRadius - 1);
    }

    // Filled once per Layout, in draw order: title, prompt lines, response lines. The index `next`
    // below walks the same order, so the two must stay in step.
    if (l.staticLines.empty()) {
        auto prepared = [](const QString &text, const QFont &font) {
            QStaticText st(text);
            st.setTextFormat(Qt::PlainText);
            // Preparing with the painting font means drawStaticText does no shaping on later
            // paints.
            st.prepare(QTransform(), font);
            return st;
        };
        l.staticLines.push_back(prepared(l.title, f.title));
        for (const QString &line : l.prompt)
            l.staticLines.push_back(prepared(line, f.body));
        for (const QString &line : l.response)
            l.staticLines.push_back(prepared(line, f.body));
    }
    size_t next = 0;
    p.setFont(f.title);
    p.setPen(SessionCardStyle::primary(pal));
    p.drawStaticText(paddingH, paddingV, l.staticLines[next++]);

    if (!l.prompt.isEmpty()) {
        p.setFont(f.body);
        // The prompt is drawn in the dimmed secondary colour; the response, below, in primary.
        p.setPen(SessionCardStyle::secondary(pal));
        int ly = l.promptY;
        for (int i = 0; i < l.prompt.size(); ++i) {
            p.drawStaticText(paddingH, ly, l.staticLines[next++]);
            ly += f.bodyMetrics.lineSpacing();
        }
    }
    if (!l.response.isEmpty()) {
        const int symbol = f.calloutMetrics.height();
        // The symbol is 95% of the callout ascent, centred within the square that layoutFor
        // reserved.
        const int glyph = qRound(f.calloutMetrics.ascent() * 0.95);
        // The symbol sits on the first text line, as a glyph of the callout font would.
        const int symbolY = l.responseY + (f.bodyMetrics.height() - glyph) / 2;
        p.drawPixmap(
            paddingH + (symbol - glyph) / 2, symbolY,
            symbolPixmap(QStringLiteral("quote.bubble.fill"), glyph, tintColor, devicePixelRatioF()));
        p.setFont(f.body);
        p.setPen(SessionCardStyle::primary(pal));
        int ly = l.responseY;
        for (int i = 0; i < l.response.size(); ++i) {
            // Response lines start after the symbol square and quoteSpacing, matching the width
            // they were wrapped to.
            p.drawStaticText(paddingH + symbol + quoteSpacing, ly, l.staticLines[next++]);
            ly += f.bodyMetrics.lineSpacing();
        }
    }
    // The hint and the footer are drawn only when layoutFor gave them a height.
    if (l.hintHeight > 0)
        paintHint(p, l);
    if (l.footerHeight > 0)
        paintFooter(p, l);
    // Drawn last, so the frame lies over the background and the focus ring.
    if (m_content.queueMarked && m_content.column == SessionColumn::attention) {
        // The card the attention queue brought forward: a frame in the column's colour.
        p.setPen(QPen(tintColor, 2.5));
        p.setBrush(Qt::NoBrush);
        // The 1.25 inset is half the 2.5 pen width, which keeps the stroke inside the card.
        p.drawRoundedRect(card.adjusted(1.25, 1.25, -1.25, -1.25), cornerRadius - 1, cornerRadius - 1);
    }
}

void SessionCardView::paintHint(QPainter &p, const Layout &l) {
    const SessionCardStyle::Fonts &f = SessionCardStyle::fonts(font());
    const QPalette &pal = palette();
    const QColor warning = ColumnStyle::color(SessionColumn::attention, pal);
    const int lineHeight = f.caption2Metrics.height();
    const int icon = qRound(f.caption2Metrics.ascent() * 0.95);
    // When the button has dropped below the first text line, the text stays at hintY and may run
    // to the card's right padding; otherwise the text is centred on the button's middle and ends
    // footerSpacing before the button.
    const int textTop =
        l.hintButton.top() > l.hintY + lineHeight ? l.hintY : l.hintButton.center().y() - lineHeight / 2;
    p.drawPixmap(
        paddingH, textTop + (lineHeight - icon) / 2,
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), icon, warning, devicePixelRatioF()));
    p.setFont(f.caption2);
    p.setPen(SessionCardStyle::primary(pal));
    const int textX = paddingH + icon + 4;
    const int textRight =
        l.hintButton.top() > l.hintY + lineHeight ? width() - paddingH : l.hintButton.left() - footerSpacing;
    p.drawText(QRect(textX, textTop, qMax(0, textRight - textX), lineHeight),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               f.caption2Metrics.elidedText(hooksMissingText(), Qt::ElideRight, qMax(0, textRight - textX)));
    const QRectF button(l.hintButton);
    p.setPen(QPen(warning, 1));
    p.setBrush(SessionCardStyle::withOpacity(warning, 0.15));
    // A pill with a radius of half its height; the half-pixel inset puts the 1-pixel pen on whole
    // pixels.
    p.drawRoundedRect(button.adjusted(0.5, 0.5, -0.5, -0.5), button.height() / 2.0, button.height() / 2.0);
    p.setFont(f.caption2Medium);
    p.setPen(SessionCardStyle::primary(pal));
    p.drawText(
        button, Qt::AlignCenter | Qt::TextSingleLine,
        f.caption2MediumMetrics.elidedText(hooksButtonText(), Qt::ElideRight, l.hintButton.width() - 4));
}

void SessionCardView::paintFooter(QPainter &p, const Layout &l) {
    const SessionCardStyle::Fonts &f = SessionCardStyle::fonts(font());
    const QPalette &pal = palette();
    // Items go left to right from x: project capsule, stopped badge, activity time; each placed
    // item advances x by its width plus footerSpacing.
    const int inner = width() - 2 * paddingH;
    const int top = l.footerY;
    const int h = l.footerHeight;

    const QString stopped = L("停止");
    const int stoppedWidth =
        m_content.running ? 0 : f.caption2MediumMetrics.horizontalAdvance(stopped) + 2 * badgePaddingH;
    QString activity;
    int badgeWidth = 0;
    if (m_content.lastActivityAt) {
        activity = RelativeActivityBadge(*m_content.lastActivityAt).text();
        badgeWidth = f.caption2Metrics.horizontalAdvance(activity);
    }
    int x = paddingH;

    if (m_content.hasProject) {
        // Room kept for the items that follow, so the project capsule is the one that shrinks
        // first.
        int reserved = 0;
        if (stoppedWidth)
            reserved += footerSpacing + stoppedWidth;
        if (!activity.isEmpty())
            reserved += footerSpacing + badgeWidth;
        const int icon = qRound(f.labelMetrics.ascent() * 0.9);
        const int chrome = 2 * labelPaddingH + icon + labelIconGap;
        const QString name = singleLine(m_content.projectName);
        // One pixel of slack: the rounded advance can be a fraction short of what eliding measures.
        const int natural = chrome + f.labelMetrics.horizontalAdvance(name) + 1;
        // The natural width, limited to what is left after reserved, but never below the chrome
        // plus three average characters (or natural, if that is less). With inner 244, reserved 70
        // and natural 220, the width is min(220, 174) = 174, unless the floor is larger.
        const int labelWidth = qMax(qMin(natural, inner - reserved),
                                    qMin(natural, chrome + f.labelMetrics.averageCharWidth() * 3));
        const int labelHeight = f.labelMetrics.height() + 2 * labelPaddingV;
        const QRectF capsule(x, top + (h - labelHeight) / 2.0, labelWidth, labelHeight);

        const SessionCardStyle::LabelColors colors =
            SessionCardStyle::projectLabel(ProjectLabelStyle::forColorHex(m_content.projectColorHex), pal);
        const QColor &fill = colors.fill;
        const QColor &text = colors.text;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(capsule, labelHeight / 2.0, labelHeight / 2.0);
        const int iconY = int(capsule.top() + labelPaddingV + (f.labelMetrics.height() - icon) / 2);
        p.drawPixmap(int(capsule.left()) + labelPaddingH, iconY,
                     symbolPixmap(QStringLiteral("folder"), icon, text, devicePixelRatioF()));
        // The lighter weight of a dark palette is narrower: the widths measured above still hold.
        QFont labelFont = f.label;
        labelFont.setWeight(colors.weight);
        p.setFont(labelFont);
        p.setPen(text);
        const int textX = int(capsule.left()) + labelPaddingH + icon + labelIconGap;
        const int textWidth = labelWidth - chrome;
        p.drawText(QRect(textX, int(capsule.top()) + labelPaddingV, textWidth, f.labelMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   labelWidth >= natural ? name : f.labelMetrics.elidedText(name, Qt::ElideRight, textWidth));
        x += labelWidth + footerSpacing;
    }
    // The stopped badge appears only for a session that is not running.
    if (stoppedWidth) {
        const int bh = f.caption2MediumMetrics.height() + 2 * badgePaddingV;
        const QRectF capsule(x, top + (h - bh) / 2.0, stoppedWidth, bh);
        p.setPen(Qt::NoPen);
        p.setBrush(SessionCardStyle::quaternaryFill(pal));
        p.drawRoundedRect(capsule, bh / 2.0, bh / 2.0);
        p.setFont(f.caption2Medium);
        p.setPen(SessionCardStyle::secondary(pal));
        p.drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, stopped);
        x += stoppedWidth + footerSpacing;
    }
    if (!activity.isEmpty()) {
        p.setFont(f.caption2);
        p.setPen(SessionCardStyle::secondary(pal));
        // The space left up to the right padding, clamped at 0; the time is elided only when it is
        // wider.
        const int available = qMax(0, width() - paddingH - x);
        p.drawText(QRect(x, top, available, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   badgeWidth <= available
                       ? activity
                       : f.caption2Metrics.elidedText(activity, Qt::ElideRight, available));
    }
}

bool SessionCardView::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        update();
        break;
    case QEvent::Leave:
        m_hovered = false;
        update();
        break;
    case QEvent::ToolTip: {
        // Built when shown, so that the time in it is current.
        const auto *help = static_cast<QHelpEvent *>(event);
        // Over the hint's button the tooltip names the button; elsewhere it is built now, so the
        // relative time in it is current.
        const bool overButton = hooksButtonRect().contains(help->pos());
        QToolTip::showText(help->globalPos(), overButton ? hooksButtonText() : toolTipText(), this);
        // Returning true marks the event handled, so QWidget does not show the stored tooltip as
        // well.
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void SessionCardView::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::LanguageChange:
        retranslate();
        break;
    case QEvent::FontChange:
        // The font changes the line height and the metrics, so the shaped layouts are dropped and
        // a new height is requested.
        m_promptLayout.reset();
        m_responseLayout.reset();
        invalidateLayout(true);
        break;
    case QEvent::PaletteChange:
        // Colours are read from the palette at paint time, so a repaint is enough.
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void SessionCardView::hideEvent(QHideEvent *event) {
    // A card that leaves the screen under the pointer must not stay highlighted.
    m_hovered = false;
    // Clearing the press means a release that arrives after the card shows again cannot open it.
    m_pressed = false;
    QWidget::hideEvent(event);
}

void SessionCardView::mousePressEvent(QMouseEvent *event) {
    // A press only records its position; opening waits for the release, so the gesture can turn
    // into a drag instead.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->pos();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SessionCardView::mouseMoveEvent(QMouseEvent *event) {
    if (m_pressed && (event->buttons() & Qt::LeftButton) &&
        (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        // Clearing the press before the drag starts keeps the release that ends the drag from also
        // opening the card.
        m_pressed = false;
        startDrag();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void SessionCardView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // The button is checked first, because it lies inside the card. A release outside the card
        // opens nothing.
        if (hooksButtonRect().contains(event->pos()))
            Q_EMIT hooksPageRequested();
        else if (rect().contains(event->pos()))
            open();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SessionCardView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    // Space, Return and Enter open the session, as a click does.
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        open();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QMimeData *SessionCardView::makeDragData() const {
    auto *mime = new QMimeData;
    // The session id as plain text; QDrag takes ownership of the mime data in startDrag.
    mime->setText(uuidText(m_content.id));
    return mime;
}

void SessionCardView::startDrag() {
    // The QPointer tells whether the card was deleted while exec ran. m_busy is set first, so a
    // retire during the drag is deferred.
    QPointer<SessionCardView> self(this);
    m_busy = true;
    auto *drag = new QDrag(this);
    drag->setMimeData(makeDragData());
    // The drag image is a copy of the card at 85% opacity, keeping its device pixel ratio so it
    // stays sharp on high-density screens.
    QPixmap image = grab();
    QPixmap faded(image.size());
    faded.setDevicePixelRatio(image.devicePixelRatio());
    faded.fill(Qt::transparent);
    {
        QPainter p(&faded);
        p.setOpacity(0.85);
        p.drawPixmap(0, 0, image);
    }
    drag->setPixmap(faded);
    // The hot spot is the press point, so the image stays under the pointer where the card was
    // grabbed.
    drag->setHotSpot(m_pressPos);
    // Blocks in a nested event loop until the drop or the cancel; only a move is offered.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    // A card deleted during the drag returns without touching its members.
    if (!self)
        return;
    // The hover state is read again from the pointer, since Enter and Leave may not arrive during
    // a drag.
    m_hovered = underMouse();
    update();
    finishBusy();
}

void SessionCardView::contextMenuEvent(QContextMenuEvent *event) {
    QPointer<SessionCardView> self(this);
    m_busy = true;
    // No parent: the menu must not be deleted with the card while it is still running.
    QMenu menu;
    QIcon closeIcon;
    closeIcon.addPixmap(
        symbolPixmap(QStringLiteral("xmark.circle"), 16, QColor(215, 58, 50), devicePixelRatioF()));
    QAction *close = menu.addAction(closeIcon, L("セッションを閉じる"));
    // Blocks until the menu closes; the result is null when nothing was chosen.
    const QAction *chosen = menu.exec(event->globalPos());
    if (!self)
        return;
    // A left press made before the menu must not open the card on a later release.
    m_pressed = false;
    if (chosen == close)
        m_lifecycle.teardown(m_content.id);
    // Called after the teardown, so a retire that the teardown triggered deletes the card here.
    finishBusy();
    event->accept();
}

} // namespace Brindlewick
