#pragma once

#include "server/api/Call.h"

// The commands, which docs/cloud.md describes. Each reads its request and adds to its reply, or throws a refusal.

namespace velkora::server {

void CheckAccount(const tCall& aCall);
void GetAccountInfo(const tCall& aCall);

void CreateUser(const tCall& aCall);
void EditUser(const tCall& aCall);
void DeleteUser(const tCall& aCall);
void GetUser(const tCall& aCall);
void ListUsers(const tCall& aCall);

void PostResults(const tCall& aCall);
void GetResults(const tCall& aCall);
void DeleteResults(const tCall& aCall);
/// Gives the results that share one time of change too large for a reply, as older stores gave a deletion, times of
/// their own, so that every reply may end between times. Call within a transaction.
void RetimeLargeChanges(tStore& aStore);

void PostTutor(const tCall& aCall);
void GetTutor(const tCall& aCall);
void ListTutors(const tCall& aCall);
void DeleteTutor(const tCall& aCall);

void ListClasses(const tCall& aCall);
void CreateClass(const tCall& aCall);
void EditClass(const tCall& aCall);
void DeleteClass(const tCall& aCall);

void ListAssets(const tCall& aCall);
void GetAssets(const tCall& aCall);
void CreateAsset(const tCall& aCall);
void EditAsset(const tCall& aCall);
void DeleteAsset(const tCall& aCall);

void ListAssignments(const tCall& aCall);
void AddAssignment(const tCall& aCall);
void RemoveAssignment(const tCall& aCall);
void EditAssignment(const tCall& aCall);

/// The "assignments" section of a user's document.
void WriteAssignmentsOf(const tCall& aCall, std::int64_t aUserID, pugi::xml_node aUser);
/// Marks as changed the users to whom that row of the courses is assigned in person.
void TouchAssignees(const tCall& aCall, std::int64_t aCourseRow);

} // namespace velkora::server
