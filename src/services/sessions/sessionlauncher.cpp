/*
 * Computes the next session's sort order, then inserts and saves a new session record through the
 * ModelContext. createSession takes its order from the caller, and nextOrder derives one from the
 * existing sessions.
 */
#include "services/sessions/sessionlauncher.h"

#include "base/localization.h"
#include "base/logging.h"
#include "models/project.h"
#include "models/session.h"
#include "persistence/modelcontext.h"

#include <QDateTime>

#include <algorithm>

namespace Brindlewick {

qint64 SessionLauncher::nextOrder(const std::vector<Session *> &sessions) {
    if (sessions.empty())
        return 0;
    // Uses the largest order rather than the count, so gaps left by deleted sessions cannot cause
    // a duplicate: orders 0 and 3 give 4.
    return (*std::max_element(
                sessions.begin(), sessions.end(),
                [](const Session *a, const Session *b) { return a->sortOrder() < b->sortOrder(); }))
               ->sortOrder() +
           1;
}

Session *SessionLauncher::createSession(ModelContext &context, Project *project, const QUuid &id,
                                        const QString &workingDirectory, bool isWorktree,
                                        const Options &options, qint64 order) {
    Session::Values v;
    // The title's number is order + 1, so the session with order 0 is numbered 1.
    v.title = L("セッション %lld", qlonglong(order + 1));
    v.columnRaw = QStringLiteral("working");
    v.workingDirectory = workingDirectory;
    v.isWorktree = isWorktree;
    v.skipPermissions = options.skipPermissions;
    v.remoteControl = options.remoteControl;
    v.createdAt = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch(),
                                                 Qt::UTC); // the store keeps milliseconds
    v.sortOrder = order;
    v.project = project;
    Session *session = context.insert(std::make_unique<Session>(id, v));
    // A failed save rolls the insert back, so the session pointer from insert is not returned. The
    // caller gets nullptr instead.
    if (const auto saved = context.save(); !saved) {
        context.rollback();
        qCCritical(lcProjectDashboard, "セッションの保存に失敗: %s",
                   qUtf8Printable(saved.error().description));
        return nullptr;
    }
    return session;
}

} // namespace Brindlewick
