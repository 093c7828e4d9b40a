/*
 * Turns comma-separated lines into accounts, users, classes and enrolments in the store, all lines
 * of a roster in one transaction. Whatever is there already is looked up and kept, so a roster can
 * be applied again to add what is new. Each user that is created gets a random password, which the
 * store receives only as a hash and the caller gets back in clear. The samples take the same path
 * into an empty store, and are then adjusted by account name.
 */
#include "server/Roster.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/files/Files.h"

#include <QRandomGenerator>

namespace velkora::server {
namespace {

// Positions in a split line, unscoped so that they index it directly. Every field from
// `cFirstClass` on is the title of a class.
enum tField { cAccount, cUsername, cRole, cFirstName, cLastName, cFirstClass };

constexpr char cSampleRoster[] = R"(
    school, admin, administrator, Alex, Moreau
    school, teacher, teacher, Tessa, Lind, Choir, Band
    school, anna, student, Anna, Berg, Choir
    school, ben, student, Ben, Okafor, Choir
    school, cleo, student, Cleo, Tanaka, Band
    school, dan, student, Dan, Rivera
    velkora, solo@example.org, student, Sol, Ortiz
    play, author, teacher, Aiko, Novak
    closed, student, student, Chris, Weber
    legacy, teacher, teacher, Lena, Haas, Orchestra
    legacy, student, student, Leo, Marsh, Orchestra
)";

/// Of characters that are not taken for one another when copied by hand.
QString NewPassword()
{
    constexpr QStringView cAlphabet = u"abcdefghjkmnpqrstuvwxyz23456789";
    constexpr int cLength = 12;
    QString lPassword;
    // The system generator draws on the operating system's random source, so no password follows
    // from a seed.
    while (lPassword.size() < cLength)
        lPassword += cAlphabet[QRandomGenerator::system()->bounded(cAlphabet.size())];
    return lPassword;
}

/// Changes nothing when the user is in the class already, so that a roster applied again writes nothing.
void Enrol(tStore& aStore, std::int64_t aAccount, const QString& aUsername, const QString& aClassTitle)
{
    // Without this early return the last statement would move the user's change time even where no
    // enrolment was added.
    if (aStore.Number("SELECT 1 FROM enrolments e JOIN users u ON u.id = e.user JOIN classes c ON c.id = e.class "
                      "WHERE u.account = ? AND u.name = ? AND c.title = ?",
                      aAccount, aUsername, aClassTitle))
        return;
    // Classes are told apart by account and title, so two accounts may each have a class of the
    // same title.
    aStore.Run("INSERT INTO classes (account, title) SELECT ?1, ?2 "
               "WHERE NOT EXISTS (SELECT 1 FROM classes WHERE account = ?1 AND title = ?2)",
               aAccount, aClassTitle);
    aStore.Run("INSERT OR IGNORE INTO enrolments SELECT u.id, c.id FROM users u JOIN classes c USING (account) "
               "WHERE account = ? AND u.name = ? AND c.title = ?",
               aAccount, aUsername, aClassTitle);
    aStore.Run("UPDATE users SET changed = ? WHERE account = ? AND name = ?", aStore.ChangeTime(), aAccount, aUsername);
}

// Answers a login only for a user that it created. One that exists keeps its password, role and
// names, and only gains the classes that it lacks.
std::optional<tNewLogin> ApplyLine(tStore& aStore, const QString& aLine, int aPasswordCost)
{
    QStringList lFields = aLine.split(',');
    for (QString& lField : lFields)
        lField = lField.trimmed();
    // `value` gives an empty string where the line is too short, while `[]` needs the field to
    // exist; so the role is tested before the fields ahead of it are indexed.
    const auto lRole = cRoleNames.Find(lFields.value(cRole));
    if (!lRole || lFields[cAccount].isEmpty() || lFields[cUsername].isEmpty())
        Raise("A roster line needs an account, a user name and a role: %s", aLine);
    if (!IsPlainFileName(lFields[cUsername]))
        Raise("%s: %s", cUnusableUsername, aLine);
    // Names are stored and looked up in lower case, so "School" and "school" are one account. The
    // password is dropped unless the user turns out to be new.
    const tNewLogin lLogin{lFields[cAccount].toLower(), lFields[cUsername].toLower(), *lRole, NewPassword()};

    // An insertion that is ignored still writes the table's counter of ids, so what is there is looked up first.
    std::optional<std::int64_t> lAccount = aStore.Number("SELECT id FROM accounts WHERE name = ?", lLogin.Account);
    if (!lAccount)
        lAccount = aStore.Insert("INSERT INTO accounts (name, title) VALUES (?, ?)", lLogin.Account, lFields[cAccount]);
    const bool lIsNew =
        !aStore.Number("SELECT 1 FROM users WHERE account = ? AND name = ?", *lAccount, lLogin.Username);
    if (lIsNew)
        aStore.Run("INSERT INTO users (account, name, password, role, firstname, lastname, edited, changed) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)",
                   *lAccount, lLogin.Username, HashPassword(lLogin.Password, aPasswordCost), Ordinal(*lRole),
                   lFields.value(cFirstName), lFields.value(cLastName), aStore.ChangeTime());
    // "school, ben, student, Ben, Okafor, Choir" has its first class at position 5; a line without
    // classes leaves nothing to go through, and a trailing comma gives an empty title that is
    // skipped.
    for (const QString& lClassTitle : lFields.mid(cFirstClass)) {
        if (!lClassTitle.isEmpty())
            Enrol(aStore, *lAccount, lLogin.Username, lClassTitle);
    }
    return lIsNew ? std::optional(lLogin) : std::nullopt;
}

void AssignToChoir(tStore& aStore, const tSampleCourse& aCourse)
{
    const std::int64_t lCourseRow =
        aStore.Insert("INSERT INTO courses (account, filename, courseid, title, author, data) "
                      "SELECT id, ?, ?, ?, 'Tessa Lind', ? FROM accounts WHERE name = 'school'",
                      aCourse.FileName, static_cast<std::int64_t>(aCourse.CourseID), aCourse.Title, aCourse.Bytes);
    // The class is sought by title alone, which gives one assignment because only one account of
    // the samples has a "Choir".
    aStore.Run("INSERT INTO assignments SELECT NULL, ?, id, NULL, 'teacher', '', '', '', ? FROM classes "
               "WHERE title = 'Choir'",
               lCourseRow, aStore.ChangeTime());
}

} // namespace

std::vector<tNewLogin> ApplyRoster(tStore& aStore, const QStringList& aLines, int aPasswordCost)
{
    std::vector<tNewLogin> lLogins;
    aStore.InTransaction([&] {
        for (const QString& lLine : aLines) {
            // The sample text begins and ends with a line break, so splitting it gives blank lines
            // too.
            if (lLine.trimmed().isEmpty() || lLine.trimmed().startsWith('#'))
                continue;
            if (const auto lLogin = ApplyLine(aStore, lLine, aPasswordCost))
                lLogins.push_back(*lLogin);
        }
    });
    return lLogins;
}

std::vector<tNewLogin> FillWithSamples(tStore& aStore, const std::optional<tSampleCourse>& aCourse, int aPasswordCost)
{
    if (aStore.Number("SELECT 1 FROM accounts"))
        Raise("The samples need an empty data folder");
    std::vector<tNewLogin> lLogins = ApplyRoster(aStore, QString(cSampleRoster).split('\n'), aPasswordCost);
    // The roster must be applied first: these updates need its rows, and it set each title to the
    // account's name as written.
    aStore.Run("UPDATE accounts SET title = 'Riverside Music School' WHERE name = 'school'");
    aStore.Run("UPDATE accounts SET active = 0 WHERE name = 'closed'");
    aStore.Run("UPDATE accounts SET apiversion = '1.1' WHERE name = 'legacy'");
    if (aCourse)
        AssignToChoir(aStore, *aCourse);
    return lLogins;
}

} // namespace velkora::server
