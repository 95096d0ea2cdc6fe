#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace Brindlewick {

// The task list as a Markdown checklist for the clipboard. Pure; any thread.
struct TaskCopyText {
    struct Item {
        QString title;
        bool isDone = false;
    };
    // One line per item in the given order, "- [x] " or "- [ ] " and the title made single-line;
    // lines joined by a line feed, none after the last; none for an empty list.
    static std::optional<QString> checklist(const QVector<Item> &items);
};

} // namespace Brindlewick
