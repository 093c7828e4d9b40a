#pragma once

#include <QByteArray>

#include <vector>

namespace velkora::fuzz {

/// Requests of the cloud protocol that the stand-in server's sample school answers.
std::vector<QByteArray> SampleRequests();

/// The stand-in server's answer, from a store that holds the sample school and nothing else, every time.
QByteArray AnswerOnSampleStore(const QByteArray& aRequest);

} // namespace velkora::fuzz
