/*
 * Serves the palette's result rows to the list view: setResults swaps in the whole row vector and
 * colour table inside one model reset, and data maps each role to one field of the row's
 * candidate.
 */
#include "views/quickopen/quickopenresultsmodel.h"

#include "services/quickopen/quickopenpath.h"

namespace Brindlewick {

QuickOpenResultsModel::QuickOpenResultsModel(QString home, QObject *parent)
    : QAbstractListModel(parent)
    , m_home(std::move(home)) {}

void QuickOpenResultsModel::setResults(const QVector<ProjectQuickOpenModel::Candidate> &results,
                                       QHash<QUuid, QColor> colors) {
    beginResetModel();
    m_results = results;
    m_colors = std::move(colors);
    endResetModel();
}

int QuickOpenResultsModel::rowCount(const QModelIndex &parent) const {
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant QuickOpenResultsModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_results.size())
        return {};
    const ProjectQuickOpenModel::Candidate &c = m_results[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return c.name;
    case PathRole:
        return QuickOpenPath::abbreviate(c.rootPath, m_home);
    case ColorRole:
        // A project with no entry gives an invalid QColor, which tells the delegate to draw the
        // folder symbol instead of a dot.
        return m_colors.value(c.id);
    case IDRole:
        return c.id;
    default:
        return {};
    }
}

} // namespace Brindlewick
