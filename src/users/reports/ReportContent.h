#pragma once

#include <QString>

#include <vector>

namespace velkora {

/// The figures of a student, or of a course, as the results screens show them.
struct tReportSummaryRow {
    QString Name;
    QString CompletedLessons;
    QString PassedLessons;
    QString TrainingTime;
    QString BestScore;
    QString Attempts;
    QString ScoreAll;
};

/// One result, in the texts of its row on the results screen.
struct tReportResultRow {
    QString Title;
    QString Score;
    QString Date;
    QString Time;
    QString Course;
    QString Activity;
    QString Duration;
    QString AnswerTime;
    bool Complete = true;
};

/// The results of one student.
struct tReportResultGroup {
    QString Student;
    std::vector<tReportResultRow> Rows;
};

/// What a report says, before it is put into a page or a table.
struct tReportContent {
    /// The user, or the students of a class.
    QString Subject;
    bool IsForStudents = false;
    /// The date range and the activity.
    QString Filter;
    /// By student, or for a single user by course.
    std::vector<tReportSummaryRow> Summary;
    /// Empty unless every result is listed.
    std::vector<tReportResultGroup> Results;
};

} // namespace velkora
