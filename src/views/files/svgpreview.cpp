/*
 * Stacks an ImagePreview and a CodeTextView for one SVG under a two-segment picker: segment 0
 * shows the picture and segment 1 the XML source. display feeds both views each time, so switching
 * mode needs no reload. The picker's index is wired straight to the stack's.
 */
#include "views/files/svgpreview.h"

#include "base/localization.h"
#include "views/common/segmentedpicker.h"
#include "views/files/codetextview.h"
#include "views/files/imagepreview.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Brindlewick {

SVGPreview::SVGPreview(std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("svgPreview"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 6, 12, 6);
    m_picker = new SegmentedPicker(this);
    m_picker->setObjectName(QStringLiteral("svgModePicker"));
    // The segments start without text; retranslate, run at the end of the constructor and on each
    // language change, fills it in.
    m_picker->addSegment(QString(), QIcon(), QStringLiteral("svgImageMode"));
    m_picker->addSegment(QString(), QIcon(), QStringLiteral("svgCodeMode"));
    bar->addWidget(m_picker);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_stack = new QStackedWidget(this);
    m_image = new ImagePreview(m_stack);
    m_code = new CodeTextView(std::move(highlighter), m_stack);
    m_stack->addWidget(m_image);
    // The image must be added first and the code second, because the picker index becomes the
    // stack index unchanged.
    m_stack->addWidget(m_code);
    layout->addWidget(m_stack, 1);
    connect(m_picker, &SegmentedPicker::currentIndexChanged, m_stack, &QStackedWidget::setCurrentIndex);
    retranslate();
}

void SVGPreview::display(const QString &text, const QString &url, bool isDark, const QFont &monoFont) {
    // ImagePreview ignores a path it has already loaded, so an unchanged file is reread only after
    // imagePreview()->reload().
    m_image->setUrl(url);
    m_code->render(text, QStringLiteral("xml"), isDark, monoFont);
}

SVGPreview::Mode SVGPreview::mode() const {
    // Any index other than 1 counts as image.
    return m_picker->currentIndex() == 1 ? Mode::code : Mode::image;
}

void SVGPreview::setMode(Mode mode) {
    m_picker->setCurrentIndex(mode == Mode::code ? 1 : 0);
}

void SVGPreview::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SVGPreview::retranslate() {
    m_picker->setAccessibleName(L("SVG の表示"));
    m_picker->setSegmentText(0, L("画像"));
    m_picker->setSegmentText(1, L("コード"));
}

} // namespace Brindlewick
