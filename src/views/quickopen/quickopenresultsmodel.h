#pragma once

#include "services/quickopen/projectquickopenmodel.h"

#include <QAbstractListModel>
#include <QColor>
#include <QHash>

namespace Brindlewick {

// The palette's result rows as a list model: the name, the folder shortened at the home folder and
// the project's colour. Rebuilt as a whole on every keystroke, which a list view of uniform rows
// takes in well under a millisecond. GUI thread.
class QuickOpenResultsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PathRole = Qt::UserRole + 1, ColorRole, IDRole };

    explicit QuickOpenResultsModel(QString home, QObject *parent = nullptr);

    // The rows and the colours of the projects that have one.
    void setResults(const QVector<ProjectQuickOpenModel::Candidate> &results, QHash<QUuid, QColor> colors);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QString m_home;
    QVector<ProjectQuickOpenModel::Candidate> m_results;
    QHash<QUuid, QColor> m_colors;
};

} // namespace Brindlewick
