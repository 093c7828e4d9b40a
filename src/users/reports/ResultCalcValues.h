#pragma once

#include "users/reports/Columns.h"
#include "users/results/ResultInfo.h"

#include <array>

namespace velkora {

/// The texts of a result's row in the results list and in the reports.
class tResultCalcValues {
public:
    /// The attempts are counted in the list that the row belongs to, such as the results of its lesson; without a list
    /// that column stays empty.
    void SetValues(const tResultInfo& aResult, const std::vector<tResultInfoPtr>* aResultList = nullptr);

    /// The text of the columns from the title to the answer time; empty for any other.
    QString GetTextValue(tResultColumnID aColumnID) const;
    /// Whether the attempt ran to the end of its lesson.
    bool fIsCompleted = false;

private:
    std::array<QString, 10> fTexts;
};

} // namespace velkora
