#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace velkora {

/// A member that lets a plain class own deferred work and subscriptions: they end when it is destroyed.
/// A copy of the class starts with none.
class tLifetime {
public:
    tLifetime() = default;
    tLifetime(const tLifetime&) {}
    tLifetime& operator=(const tLifetime&) { return *this; }

    /// Ends all that was tied to this lifetime so far.
    void Renew() { fToken = std::make_shared<char>(); }

private:
    friend class tOwner;
    std::shared_ptr<char> fToken = std::make_shared<char>();
};

/// Whom a deferred closure or a subscription belongs to: a `QObject`, a `tLifetime` or a shared object. It does not
/// keep the owner alive.
class tOwner {
public:
    tOwner(const QObject* aObject);
    tOwner(const tLifetime& aLifetime);
    template <class T>
    tOwner(const std::shared_ptr<T>& aShared)
        : fKey(aShared.get())
        , fShared(aShared)
    {
    }

    /// For a closure that refers to nothing that could go away.
    static tOwner Program();

    bool IsAlive() const;
    bool operator==(const tOwner& aOther) const { return fKey == aOther.fKey; }
    const void* Address() const { return fKey; }

private:
    const void* fKey;
    QPointer<const QObject> fObject;
    std::weak_ptr<const void> fShared;
};

} // namespace velkora
