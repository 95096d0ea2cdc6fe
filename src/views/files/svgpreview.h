#pragma once

// An SVG drawing as a picture or as its XML source, switched by a segmented picker ("画像" /
// "コード"); the picture is rasterised by ImageLoader. GUI thread.

#include <QFont>
#include <QWidget>

#include <memory>

class QStackedWidget;

namespace Brindlewick {

class CodeHighlightService;
class CodeTextView;
class ImagePreview;
class SegmentedPicker;

class SVGPreview final : public QWidget {
    Q_OBJECT
public:
    enum class Mode { image, code };

    SVGPreview(std::shared_ptr<CodeHighlightService> highlighter, QWidget *parent = nullptr);

    void display(const QString &text, const QString &url, bool isDark, const QFont &monoFont);
    Mode mode() const;
    void setMode(Mode mode);
    ImagePreview *imagePreview() const { return m_image; }
    CodeTextView *codeView() const { return m_code; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    SegmentedPicker *m_picker = nullptr;
    QStackedWidget *m_stack = nullptr;
    ImagePreview *m_image = nullptr;
    CodeTextView *m_code = nullptr;
};

} // namespace Brindlewick
