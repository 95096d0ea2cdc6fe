/*
 * Builds the header row's two-segment tab picker and keeps it in step with the selected tab: the
 * picker's index changes and calls to setSelectedTab both pass through setSelectedTab, which
 * updates the picker, m_selected and the bwSelectedTab property and then emits selectedTabChanged.
 * retranslate fills the segment texts at construction and again on each language change.
 */
#include "views/session/sessionheaderrow.h"

#include "base/localization.h"
#include "views/common/segmentedpicker.h"

#include <QEvent>
#include <QHBoxLayout>

namespace Brindlewick {

SessionHeaderRow::SessionHeaderRow(QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sessionHeaderRow"));
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 6, 12, 6);
    m_layout->setSpacing(8);
    m_picker = new SegmentedPicker(this);
    m_picker->setObjectName(QStringLiteral("sessionTabPicker"));
    // The segments start without text; retranslate supplies them, so a language change only has to
    // replace the texts.
    m_picker->addSegment(QString(), QIcon(), QStringLiteral("sessionTab-terminal"));
    m_picker->addSegment(QString(), QIcon(), QStringLiteral("sessionTab-files"));
    m_layout->addWidget(m_picker);
    m_layout->addStretch(1);
    // Index 1 maps to files and any other index to terminal, matching the segment order added
    // above.
    connect(m_picker, &SegmentedPicker::currentIndexChanged, this,
            [this](int index) { setSelectedTab(index == 1 ? SessionTab::files : SessionTab::terminal); });
    // The property starts as the raw value of the default terminal tab, because setSelectedTab
    // only sets it when the tab changes.
    setProperty("bwSelectedTab", rawValue(m_selected));
    retranslate();
}

QString SessionHeaderRow::rawValue(SessionTab tab) {
    return tab == SessionTab::files ? QStringLiteral("files") : QStringLiteral("terminal");
}

void SessionHeaderRow::setSelectedTab(SessionTab tab) {
    // The picker is moved before the early return so it matches even when the tab is unchanged; if
    // the picker re-enters through its signal, the first call past the comparison updates
    // m_selected and the other returns, so selectedTabChanged fires once per change.
    m_picker->setCurrentIndex(tab == SessionTab::files ? 1 : 0);
    if (tab == m_selected)
        return;
    m_selected = tab;
    setProperty("bwSelectedTab", rawValue(tab));
    Q_EMIT selectedTabChanged(tab);
}

void SessionHeaderRow::addTrailingWidget(QWidget *widget) {
    widget->setParent(this);
    m_layout->addWidget(widget);
    widget->show();
}

void SessionHeaderRow::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SessionHeaderRow::retranslate() {
    m_picker->setAccessibleName(L("セッションのタブを切り替え"));
    m_picker->setSegmentText(0, L("ターミナル"));
    m_picker->setSegmentText(1, LFor("session tab", "ファイル"));
}

} // namespace Brindlewick
