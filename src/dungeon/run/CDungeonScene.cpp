#include "dungeon/run/CDungeonScene.h"

#include "adventure/AdventureSceneHost.h"
#include "app/CDungeon.h"
#include "app/IGameServices.h"
#include "engine/file_archiver/KaArchiveManager.h"
#include "engine/input_system/KaVirtualKey.h"
#include "engine/media/KaRenderQueue.h"
#include "engine/media/eDrawPriority.h"

CDungeonScene::CDungeonScene(IGameServices& services) : services_(services) {}

CDungeonScene::~CDungeonScene()
{
    ReleaseDungeon();
}

bool CDungeonScene::Init()
{
    dungeon_ = std::make_unique<CDungeon>();
    services_.SetCurrentDungeon(dungeon_.get());
    if (!dungeon_->Initialize(&services_))
        return false;
    // The story scenes need the data file's pictures and scripts; without them the run goes on
    // without its scenes.
    story_ = std::make_unique<AdventureSceneHost>(services_);
    if (!story_->Open(Kavra::FileArchiver::GetDataArchive()))
        story_.reset();
    if (auto* keys = services_.GetVirtualKey())
        keys->Disable();
    services_.ResetFrameTimer();
    return true;
}

bool CDungeonScene::Update(float dt)
{
    // The first floor starts with its prologue; the run waits while a scene plays.
    if (story_ && !prologueStarted_) {
        prologueStarted_ = true;
        story_->Start("prologue");
    }
    if (story_ && story_->IsRunning()) {
        story_->Update(dt);
        return true;
    }
    dungeon_->Update(dt); // the run reports its ends through scene requests, not this result
    return true;
}

bool CDungeonScene::Draw()
{
    dungeon_->Draw();
    if (story_ && story_->IsRunning())
        if (Kavra::KaRenderQueue* queue = services_.GetRenderQueue())
            queue->Add([story = story_.get()] { story->Draw(); }, Kavra::GameMenu);
    return true;
}

bool CDungeonScene::Exit()
{
    ReleaseDungeon();
    return true;
}

void CDungeonScene::OnLostDevice()
{
    if (dungeon_)
        dungeon_->OnLostDevice();
}

void CDungeonScene::OnResetDevice()
{
    if (dungeon_)
        dungeon_->OnResetDevice();
}

void CDungeonScene::ReleaseDungeon()
{
    story_.reset();
    if (!dungeon_)
        return;
    dungeon_->Release();
    // The game forgets the run before it goes, so nothing reaches a freed dungeon.
    if (services_.GetCurrentDungeon() == dungeon_.get())
        services_.SetCurrentDungeon(nullptr);
    dungeon_.reset();
}
