/*
 * Builds the font preferences page: one section each for the monospace and body roles, each with a
 * family picker, a size stepper and a one-line preview that is cut to fit. A user change to a
 * picker or stepper is written to Preferences at once. A monospace change is also pushed to the
 * terminals through the session process manager, and then the role's preview is refreshed. The
 * full family list is fetched on the first show, and monospace families are filtered out of it by
 * timer-driven slices of roughly sliceBudgetMs each. Only after every family has been tested are
 * the monospace picker refilled and familiesLoaded emitted.
 */
#include "views/settings/fontsettingspage.h"

#include "base/localization.h"
#include "services/settings/preferences.h"
#include "views/common/textstyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Brindlewick {

namespace {

using Role = FontSettings::Role;

// A one-line text cut at the tail with an ellipsis when it does not fit.
class ElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    // Room for glyphs of fallback fonts (Japanese in the body sample), which are taller than the
    // chosen font's own line.
    QSize sizeHint() const override {
        // The width stays QLabel's own, and the height is the line height times 1.4, rounded up; a
        // 17 px line gives 23.8, so 24 px.
        return {QLabel::sizeHint().width(), int(std::ceil(fontMetrics().height() * 1.4))};
    }
    // A zero minimum width lets layouts squeeze the label to any width, since paintEvent shortens
    // the text to fit; the height stays the full hint so the glyphs are never clipped.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setFont(font());
        const QRect area = contentsRect();
        // The text is shortened against the current contents width on every paint, so resizing the
        // row re-cuts it without touching the stored text.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

// The part of a slice's time budget spent testing families, so the page never holds the GUI
// thread for more than about a frame at a time.
constexpr qint64 sliceBudgetMs = 8;

const char *const monospaceSample = "let vellum = Brindlewick() // 0123 illO";
const char *const bodySample = "本文のプレビュー Body preview 0123";

} // namespace

// buildSection must run for monospace before anything touches m_monoOnly, because that call is
// what creates the checkbox.
FontSettingsPage::FontSettingsPage(SessionProcessManager &processes, QWidget *parent)
    : QWidget(parent)
    , m_processes(processes) {
    setObjectName(QStringLiteral("fontSettings"));
    setMinimumWidth(480);
    auto *layout = new QVBoxLayout(this);
    buildSection(m_mono, Role::monospace, this);
    buildSection(m_body, Role::body, this);
    layout->addWidget(m_mono.box);
    layout->addWidget(m_body.box);
    layout->addStretch();

    // The box is checked before its toggled signal is connected, so this initial state does not
    // trigger a refill.
    m_monoOnly->setChecked(true);
    connect(m_monoOnly, &QCheckBox::toggled, this, [this] { fillPicker(Role::monospace); });
    // The family lists are still empty here, so each picker holds the system-default item plus
    // whatever familyOptions yields for the stored family, until the first show loads the lists.
    readPreferences();
    retranslate();
}

void FontSettingsPage::buildSection(Section &s, Role role, QWidget *parent) {
    const bool mono = role == Role::monospace;
    s.box = new QGroupBox(parent);
    auto *form = new QFormLayout(s.box);
    if (mono) {
        m_monoOnly = new QCheckBox(s.box);
        m_monoOnly->setObjectName(QStringLiteral("monospaceOnly"));
        form->addRow(m_monoOnly);
    }
    s.familyLabel = new QLabel(s.box);
    s.family = new QComboBox(s.box);
    s.family->setObjectName(mono ? QStringLiteral("monospaceFamily") : QStringLiteral("bodyFamily"));
    // The combo's width is based on 20 characters rather than the longest family name, so a long
    // name does not widen the whole page.
    s.family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    s.family->setMinimumContentsLength(20);
    form->addRow(s.familyLabel, s.family);
    s.size = new QSpinBox(s.box);
    s.size->setObjectName(mono ? QStringLiteral("monospaceSize") : QStringLiteral("bodySize"));
    // The stepper's bounds are FontSettings' minimum and maximum sizes, converted to int.
    s.size->setRange(int(FontSettings::minimumSize), int(FontSettings::maximumSize));
    s.size->setSingleStep(1);
    // The row has no label widget; its visible text comes from the prefix and suffix that
    // retranslate sets.
    form->addRow(s.size);

    s.previewRow = new QWidget(s.box);
    s.previewRow->setObjectName(mono ? QStringLiteral("monospacePreview") : QStringLiteral("bodyPreview"));
    auto *row = new QHBoxLayout(s.previewRow);
    row->setContentsMargins(0, 0, 0, 0);
    s.roleLabel = new QLabel(s.previewRow);
    makeSecondary(s.roleLabel);
    s.preview = new ElidedLabel(s.previewRow);
    s.preview->setText(QString::fromUtf8(mono ? monospaceSample : bodySample));
    s.preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(s.roleLabel);
    // A stretch of 1 gives the preview all the leftover width while the role label keeps its
    // natural size.
    row->addWidget(s.preview, 1);
    form->addRow(s.previewRow);

    // activated is emitted only for user choices, so the clear and refill in fillPicker never
    // write a preference.
    connect(s.family, qOverload<int>(&QComboBox::activated), this,
            [this, role](int index) { familyChosen(role, index); });
    // valueChanged also fires on programmatic setValue, which is why readPreferences blocks the
    // stepper's signals.
    connect(s.size, qOverload<int>(&QSpinBox::valueChanged), this,
            [this, role](int size) { sizeChosen(role, size); });
}

void FontSettingsPage::readPreferences() {
    for (Role role : {Role::monospace, Role::body}) {
        Section &s = section(role);
        // Without the blocker, setting the stored size would call sizeChosen, write the value back
        // and reapply it to every terminal.
        const QSignalBlocker blocker(s.size);
        // The stored size may be fractional; lround turns 12.5 into 13.
        s.size->setValue(int(std::lround(FontSettings::storedSize(role))));
        fillPicker(role);
    }
}

void FontSettingsPage::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // This runs on every show, so sizes changed elsewhere while the page was hidden are picked up
    // again.
    readPreferences(); // the terminal menu may have changed the size meanwhile
    startLoadingFamilies();
}

void FontSettingsPage::startLoadingFamilies() {
    // Loading starts at most once: further shows return here while a load is running or after it
    // has finished.
    if (m_loading || m_ready)
        return;
    m_loading = true;
    m_allFamilies = FontSettings::availableFamilies();
    // The body picker is complete now; the monospace one waits until every family has been tested.
    fillPicker(Role::body);
    // The zero-delay timer lets the show finish before the first slice runs.
    QTimer::singleShot(0, this, &FontSettingsPage::loadSlice);
}

void FontSettingsPage::loadSlice() {
    QElapsedTimer clock;
    clock.start();
    QStringList fixed;
    // The budget is checked before each family, so a slice always tests at least one family when
    // any remain; at about 0.1 ms per family, a slice covers roughly 80 families.
    while (m_nextFamily < m_allFamilies.size() && clock.elapsed() < sliceBudgetMs) {
        fixed += FontSettings::monospaceFamilies({m_allFamilies.at(m_nextFamily)});
        ++m_nextFamily;
    }
    // Results go into the stored list slice by slice; a refill of the monospace picker in mid-load
    // shows only the families found so far.
    m_monospaceFamilies += fixed;
    if (m_nextFamily < m_allFamilies.size()) {
        QTimer::singleShot(0, this, &FontSettingsPage::loadSlice);
        return;
    }
    // Sorted like monospaceFamilies sorts its whole result.
    std::sort(m_monospaceFamilies.begin(), m_monospaceFamilies.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    // The flags are set before the refill, and familiesLoaded is emitted after it, so listeners of
    // the signal see the finished monospace picker.
    m_loading = false;
    m_ready = true;
    fillPicker(Role::monospace);
    Q_EMIT familiesLoaded();
}

void FontSettingsPage::fillPicker(Role role) {
    Section &s = section(role);
    // The stored family is trimmed before it is matched against item data, so surrounding spaces
    // in the preference do not stop a match.
    const QString current = FontSettings::storedFamily(role).trimmed();
    const QStringList &list =
        role == Role::monospace && m_monoOnly->isChecked() ? m_monospaceFamilies : m_allFamilies;
    const QSignalBlocker blocker(s.family);
    s.family->clear();
    // Item 0 always stands for the system default, and its empty data is what gets stored when it
    // is chosen.
    s.family->addItem(L("システム既定"), QString());
    for (const QString &family : FontSettings::familyOptions(list, current))
        s.family->addItem(family, family);
    // findData returns -1 when the stored family is not in the list; max turns that into 0, so the
    // system default is shown.
    s.family->setCurrentIndex(std::max(0, s.family->findData(current)));
    refreshPreview(role);
}

void FontSettingsPage::familyChosen(Role role, int index) {
    // The item's data is stored, not its text, so choosing item 0 stores an empty family.
    Preferences::setValue(FontSettings::familyKey(role), section(role).family->itemData(index).toString());
    if (role == Role::monospace)
        FontSettings::applyMonospaceToTerminals(m_processes);
    refreshPreview(role);
}

void FontSettingsPage::sizeChosen(Role role, int size) {
    Preferences::setValue(FontSettings::sizeKey(role), size);
    if (role == Role::monospace)
        FontSettings::applyMonospaceToTerminals(m_processes);
    refreshPreview(role);
}

QFont FontSettingsPage::previewFont(Role role) const {
    const Section &s = section(role);
    // The font is built from the widgets' current values rather than from the stored preferences.
    return FontSettings::font(role, s.family->currentData().toString(), s.size->value());
}

void FontSettingsPage::refreshPreview(Role role) {
    Section &s = section(role);
    s.preview->setFont(previewFont(role));
    // The label's size hint depends on the font height, so the layout has to be told that it
    // changed.
    s.preview->updateGeometry();
    const QString family = s.family->currentData().toString();
    // A family that shouldUseFamily rejects against the installed list is announced as the system
    // default, which matches what the preview falls back to.
    const QString shownFamily = FontSettings::shouldUseFamily(family, FontSettings::availableFamilies())
                                    ? family.trimmed()
                                    : L("システム既定");
    s.previewRow->setAccessibleName(s.roleLabel->text() + L("フォントのプレビュー"));
    // Gives something like "family、13 pt" for a size of 13.
    s.previewRow->setAccessibleDescription(L("%@、%lld pt", shownFamily, qlonglong(s.size->value())));
    s.preview->update();
}

void FontSettingsPage::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void FontSettingsPage::retranslate() {
    m_mono.box->setTitle(L("モノスペース（ターミナル・コード・コードブロック）"));
    m_body.box->setTitle(L("本文（Markdown 地の文・メモ）"));
    m_monoOnly->setText(L("等幅フォントのみ表示"));
    m_mono.family->setAccessibleName(L("モノスペースのファミリー"));
    m_body.family->setAccessibleName(L("本文のファミリー"));
    m_mono.roleLabel->setText(L("モノスペース"));
    m_body.roleLabel->setText(L("本文"));
    // The stepper's text around the number comes from one key, so a translation may move it.
    const QString sizeText = L("サイズ: %lld pt");
    // The stepper's prefix is the text before %lld and its suffix the text after it; mid(at + 4)
    // skips the four placeholder characters. "Size: %lld pt" gives "Size: " and " pt". Without a
    // placeholder, the whole text becomes the prefix and there is no suffix.
    const qsizetype at = sizeText.indexOf(QLatin1String("%lld"));
    for (Section *s : {&m_mono, &m_body}) {
        s->familyLabel->setText(L("ファミリー"));
        s->size->setPrefix(at < 0 ? sizeText : sizeText.left(at));
        s->size->setSuffix(at < 0 ? QString() : sizeText.mid(at + 4));
        // Only item 0 is renamed; the family names themselves are not translated.
        if (s->family->count() > 0)
            s->family->setItemText(0, L("システム既定"));
    }
    // Both previews are refreshed because their accessible names are built from the role labels
    // that were just retranslated.
    refreshPreview(Role::monospace);
    refreshPreview(Role::body);
}

} // namespace Brindlewick
