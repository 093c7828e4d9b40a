#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

/// The columns of the results list. Detail column k of a table is `cidDetailed` + k.
enum class tResultColumnID : std::uint8_t {
    cidExpand,
    cidTitle,
    cidAttempts,
    cidScore,
    cidDate,
    cidTime,
    cidCourse,
    cidActivity,
    cidDuration,
    cidAvgAnswDuration,
    cidDetailed
};

/// The columns of the teacher's list of students.
enum class tUserColumnID : std::uint8_t {
    uclName,
    uclCompletedLessons,
    uclPassedLessons,
    uclTrainingTime,
    uclScoreBest,
    uclAttempts,
    uclScoreAll,
    uclDetailResults
};

/// Empty for the expander, which has no caption.
QString GetResultColumnCaption(tResultColumnID aColumn);
QString GetUserColumnCaption(tUserColumnID aColumn);

} // namespace velkora
