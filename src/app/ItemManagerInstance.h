#pragma once
// The one process-wide instance of an item manager. The item library installs a factory for
// its own manager class; until then the empty base manager stands in.

#include <functional>
#include <memory>

template <class Manager>
class ItemManagerInstance
{
public:
    using Factory = std::function<std::unique_ptr<Manager>()>;

    /// The instance, or null when none exists.
    static Manager* Get() { return Instance().get(); }

    /// Creates the instance (through the installed factory) when none exists; returns it.
    static Manager* Create()
    {
        if (!Instance())
            Instance() = MakeFactory() ? MakeFactory()() : std::make_unique<Manager>();
        return Get();
    }

    /// Destroys the instance; Get answers null afterwards.
    static void Delete() { Instance().reset(); }

    /// Chooses the class that Create makes; an empty factory makes the base class again.
    static void SetFactory(Factory factory) { MakeFactory() = std::move(factory); }

private:
    static std::unique_ptr<Manager>& Instance()
    {
        static std::unique_ptr<Manager> instance;
        return instance;
    }

    static Factory& MakeFactory()
    {
        static Factory factory;
        return factory;
    }
};
