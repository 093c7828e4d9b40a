#pragma once

#include "server/Store.h"

#include <QStringList>

#include <vector>

// The program cannot create accounts, users or classes, so the server makes them from a list.

namespace velkora::server {

struct tNewLogin {
    QString Account;
    QString Username;
    tRole Role;
    QString Password;
};

struct tSampleCourse {
    std::uint64_t CourseID = 0;
    QString Title;
    QString FileName;
    QByteArray Bytes;
};

/// Each line is "account, user name, role, first name, last name, class, class..." or a remark after "#". Creates
/// what is missing, and answers the new users with their random passwords. Throws for a malformed line, and then
/// creates nothing.
std::vector<tNewLogin> ApplyRoster(tStore& aStore, const QStringList& aLines, int aPasswordCost);

/// Fills an empty store with the sample accounts:
///
///     school    admin; teacher; anna and ben in "Choir", cleo in "Band", and dan in no class
///     velkora   the personal account, with solo@example.org
///     play      the authors' account, with author
///     closed    inactive, with student
///     legacy    speaks version 1.1, with teacher, and student in "Orchestra"
///
/// The course, if there is one, is published in "school" and assigned to "Choir".
std::vector<tNewLogin> FillWithSamples(tStore& aStore, const std::optional<tSampleCourse>& aCourse, int aPasswordCost);

} // namespace velkora::server
