#pragma once

#include <QHash>
#include <QString>

namespace Brindlewick {

// The "---" block at the head of a command or skill file: simple "key: value" lines only.
struct Frontmatter {
    QHash<QString, QString> fields; // lower-case key → unquoted value; the first occurrence wins
    QString body;                   // the text after the block, or the whole input without one

    // Pure; line ends CR LF and CR count as LF. An unclosed block is no block.
    static Frontmatter parse(const QString &text);
};

} // namespace Brindlewick
