#pragma once

#include <QString>

namespace velkora {

class tSQLite3DatabaseRestrictedWrapper;

namespace schema {

/// The columns of `Songs` that describe a score: all but the row's number.
inline constexpr char cScoreColumns[] = "ModTime, Author, Composer, Title, Category, KeySignature, ScaleMode, Tempo, "
                                        "TimeSignature, BarCount, VoiceCount, EditVoiceIndex, Chords, VoiceList, "
                                        "PlayInSwing, BlobHash";

/// The SQL condition that a row meets when it can become a score. Rows come from other people's files too.
QString ValidRowCondition();

/// `user_version` of the main database.
int GetDatabaseVersion(tSQLite3DatabaseRestrictedWrapper& aDatabase);
/// False for a database of a later version. Throws for one that is too old to upgrade.
bool CheckDatabaseVersion(tSQLite3DatabaseRestrictedWrapper& aDatabase, int aClassVersion);

/// Creates the table and the views, or rebuilds those that were made by another text. False, with nothing changed,
/// when the rows of such a table do not fit the right one.
bool CheckSchema(tSQLite3DatabaseRestrictedWrapper& aDatabase);

/// Drops the table or view of that name, if there is one. Neither name may come from outside.
bool DropObject(tSQLite3DatabaseRestrictedWrapper& aDatabase, const QString& aName, const QString& aSchema = "main");

} // namespace schema
} // namespace velkora
