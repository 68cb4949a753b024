#pragma once
// The stack of scenes: carries out one pending request per update, then updates the top.

#include "app/IKavraSceneEventListener.h"
#include "app/IKavraSceneFactory.h"
#include "app/KaSceneBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kavra::SceneController {

class KaSceneController {
public:
    enum RequestKind : std::int32_t {
        kNoRequest = 0,
        kChange = 1,        ///< the top scene exits and the requested one replaces it
        kPush = 2,          ///< the requested scene goes over the top one, which stays loaded
        kPushUnloading = 3, ///< the top scene exits and is unloaded; its entry waits below
        kPop = 4,           ///< the top scene exits; the one below is resumed (reloaded first)
        kExitAll = 5,       ///< every scene exits; the frame loop ends
    };
    static constexpr std::int32_t kNoScene = -1;

    /// One place on the stack: the scene, empty while the entry is unloaded, and its number.
    struct CSceneInfo {
        std::shared_ptr<KaSceneBase> scene;
        std::int32_t number = kNoScene;
    };

    KaSceneController() = default;
    KaSceneController(const KaSceneController&) = delete;
    KaSceneController& operator=(const KaSceneController&) = delete;
    /// Runs Clear.
    ~KaSceneController();

    void SetFactory(std::shared_ptr<IKavraSceneFactory> factory);
    /// Listeners are told of every push in the order they were added; not owned.
    void AddListener(IKavraSceneEventListener* listener);
    /// Asks for the top scene to be replaced by that number at the start of the next update.
    /// A later request before then replaces this one.
    void RequestScene(std::int32_t sceneNumber);
    /// Posts a request of any kind; kinds other than a change are carried out in the frame
    /// that posts them.
    void Request(RequestKind kind, std::int32_t sceneNumber = kNoScene);
    /// The top scene; empty when the stack is empty or the top entry is unloaded.
    std::shared_ptr<KaSceneBase> GetTopScene() const;
    /// The number of the top entry, kNoScene when the stack is empty.
    std::int32_t GetTopSceneNumber() const;
    std::size_t GetDepth() const { return stack_.size(); }

    /// Carries out pending requests and updates the top scene by dt seconds. False ends the
    /// frame loop: an unknown scene, a failing scene operation or the end of every scene.
    bool Update(float dt);
    /// Creates the scene of that number, initialises and pushes it, and tells the listeners.
    /// False (nothing pushed) for kNoScene, a number the factory does not know or a failed Init.
    bool PushScene(std::int32_t sceneNumber);
    /// Every scene exits (results ignored) and is dropped, top first; the factory and any
    /// pending request are forgotten.
    void Clear();

private:
    bool CarryOut(std::int32_t kind);
    bool ExitTop();
    bool Pop();
    void ExitAll();

    std::shared_ptr<IKavraSceneFactory> factory_;
    std::vector<std::shared_ptr<CSceneInfo>> stack_;
    std::int32_t requestedScene_ = kNoScene;
    std::int32_t requestKind_ = kNoRequest;
    std::vector<IKavraSceneEventListener*> listeners_;
};

} // namespace Kavra::SceneController
