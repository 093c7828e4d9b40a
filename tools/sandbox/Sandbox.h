#pragma once

#include <QTemporaryDir>

namespace velkora {

/// Keeps a test or a developer program away from the user's files and screen: while it lives, the home folder is a
/// temporary one, and an application object made after it needs no display.
class tSandbox {
public:
    tSandbox();

    QString HomeFolder() const { return fHome.path(); }

private:
    QTemporaryDir fHome;
};

} // namespace velkora
