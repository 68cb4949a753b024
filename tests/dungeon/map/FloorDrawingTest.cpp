/*
 * Checks what a dark floor queues for drawing and where its lit area lies, on a small map of two
 * rooms joined by a corridor. The fixture builds the map with the leader in the left room, then
 * adds the overlays, one tile layer and a camera. Drawing passes through a render queue, which is
 * either just counted or sorted and run into a drawer that records sprites and fills. The lit area
 * has its own path: the leader is placed, the darkness is pointed at the leader or a room, and
 * UpdateDarkness moves it on by a time step. Cells are 100 pixels wide, so expected positions
 * follow from cell numbers.
 */
#include "MapFixture.h"

#include "support/FixedMapCamera.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTextureManager.h"

#include "dungeon/map/CLayer.h"
#include "dungeon/map/DarknessOverlay.h"
#include "dungeon/map/Minimap.h"
#include "engine/media/KaRenderQueue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using FloorDrawingTestCondition = IFloorMapHost::ActorCondition;

// The left room covers cells (1, 1) to (3, 3), pixels 100 to 400 both ways. The corridor runs
// along row 2 from column 5 to 8, and the right room covers columns 9 to 11, pixels 900 to 1200.
const std::vector<std::string> kFloorDrawingTestFloor = {
    "HHHHHHHHHHHHH",
    "H...#########",
    "H...E++++...H",
    "H...#####...H",
    "HHHHHHHHHHHHH",
};

class FloorDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The @ in the third text stands at column 1, row 2, and places the leader in the left
        // room. If this assertion fails, GoogleTest skips the test body.
        ASSERT_TRUE(f.floor.Build(kFloorDrawingTestFloor, {eRoomType::Normal, eRoomType::Normal}, {"", "", " @"}));
        f.map.CreateOverlays();
        auto layer = std::make_unique<CLayer>(f.map);
        // The layer needs one tile index per cell, so the floor must be built first. The 12 is its
        // draw priority.
        layer->BuildFixed(12, true, 1, 0, std::vector<std::int16_t>(f.map.Cells.size(), 0));
        f.map.Layers.push_back(std::move(layer));
        f.map.SetDark(true);
        f.map.SetCameraView(&camera);
    }

    // Counts what one Draw queues. The queue is new on each call, so counts don't add up, and it
    // is not run.
    std::size_t QueuedCalls()
    {
        Kavra::KaRenderQueue queue;
        f.map.Draw(queue, drawer, camera);
        return queue.Size();
    }

    MapFixture f;
    FixedMapCamera camera;
    Kavra::Testing::RecordingSpriteDrawer drawer;
};

// Settings carry over from step to step. Taking away the minimap or the darkness lowers the count
// by one, while a blind leader brings it to 0: even the tile layer goes.
TEST_F(FloorDrawing, QueuesLayersDarknessAndMinimapUnlessBlindOrStronghold)
{
    EXPECT_EQ(QueuedCalls(), 3u);
    f.map.FloorKind = 2; // Stronghold: no minimap
    EXPECT_EQ(QueuedCalls(), 2u);
    f.map.FloorKind = 0;
    f.map.SetDark(false);
    EXPECT_EQ(QueuedCalls(), 2u);
    f.map.GetMinimap()->Visible = 0;
    EXPECT_EQ(QueuedCalls(), 1u);
    RecordingMapHost::Fake(f.map.Leader)->Conditions.insert(FloorDrawingTestCondition::Blind);
    f.map.SetDark(true);
    f.map.GetMinimap()->Visible = 1;
    EXPECT_EQ(QueuedCalls(), 0u);
}

TEST_F(FloorDrawing, QueuedCallsDrawAtTheirPriorities)
{
    f.map.GetMinimap()->MapView = 1;
    f.map.UpdateDarknessForLeader();
    Kavra::KaRenderQueue queue;
    f.map.Draw(queue, drawer, camera);
    queue.Sort();
    queue.Run(); // larger priorities first: the layer (12), the darkness (9), the minimap (6)
    ASSERT_FALSE(drawer.draws.empty());
    ASSERT_GE(drawer.fills.size(), 2u);
    // Sprites and fills share one sequence count. The last sprite coming before the first fill
    // shows that the layer was finished when the darkness began.
    EXPECT_LT(drawer.draws.back().sequence, drawer.fills.front().sequence);
    EXPECT_FLOAT_EQ(drawer.fills.front().color[3], DarknessOverlay::kFillAlpha);
    EXPECT_FLOAT_EQ(drawer.fills.back().color[3], Minimap::kBackdropAlpha);
}

TEST_F(FloorDrawing, LeaderInARoomLightsTheRoomAtOnceAndACorridorLightsASpot)
{
    f.map.UpdateDarknessForLeader();
    const DarknessOverlay& dark = *f.map.GetDarkness();
    EXPECT_EQ(dark.GetState(), DarknessOverlay::Still);
    EXPECT_FLOAT_EQ(dark.Size().x, 300);
    EXPECT_FLOAT_EQ(dark.Size().y, 300);
    EXPECT_FLOAT_EQ(dark.Centre().x, 100 + 150);
    EXPECT_FLOAT_EQ(dark.Centre().y, 100 + 150);

    // The corridor cell (6, 2) has its middle at x = 6 * 100 + 50 = 650, and the spot is one cell
    // wide instead of the room's 300.
    f.map.PutObject(6, 2, f.map.Leader);
    f.map.FollowActor(f.map.Leader);
    EXPECT_EQ(camera.followed, f.map.Leader->GetId());
    EXPECT_EQ(dark.GetKind(), DarknessOverlay::SpotKind);
    EXPECT_FLOAT_EQ(dark.Centre().x, 650);
    EXPECT_FLOAT_EQ(dark.Centre().y, 210);
    EXPECT_FLOAT_EQ(dark.Size().x, 100);
}

TEST_F(FloorDrawing, WalkingIntoARoomGlidesWhileDashingJumps)
{
    f.map.PutObject(6, 2, f.map.Leader);
    f.map.UpdateDarknessForLeader();
    DarknessOverlay& dark = *f.map.GetDarkness();
    const CCell& roomCell = *f.map.GetCell(10, 2);

    dark.FocusRoom(roomCell, false);
    EXPECT_FLOAT_EQ(dark.Duration(), 0.26f);
    // Half of the 0.26 seconds. The glide follows a quarter sine wave, so it is already at sin(pi
    // / 4) = 0.707 of the way: 100 + 200 * 0.707 is about 241.
    f.map.UpdateDarkness(0.13f);
    const float t = std::sin(0.5f * 1.5707963f);
    EXPECT_NEAR(dark.Size().x, 100 + (300 - 100) * t, 0.01f);
    EXPECT_EQ(dark.GetState(), DarknessOverlay::MovingToRoom);
    // The total of 0.33 seconds is past the duration; the move must stop at the room and not
    // overshoot.
    f.map.UpdateDarkness(0.2f);
    EXPECT_EQ(dark.GetState(), DarknessOverlay::Still);
    EXPECT_FLOAT_EQ(dark.Centre().x, 900 + 150);

    f.map.UpdateDarknessForLeader(); // back to the spot
    // With true the move is over after a single frame of 1/60 second.
    dark.FocusRoom(roomCell, true);
    f.map.UpdateDarkness(1.0f / 60);
    EXPECT_EQ(dark.GetState(), DarknessOverlay::Still);
    EXPECT_FLOAT_EQ(dark.Size().x, 300);
}

TEST_F(FloorDrawing, AMazeRoomAndAStillSpotFollowTheLeader)
{
    // Needs a floor of its own, because the fixture's left room is a normal one that would be lit
    // whole.
    MapFixture g;
    ASSERT_TRUE(g.floor.Build(kFloorDrawingTestFloor, {eRoomType::Maze, eRoomType::Normal}, {"", "", " @"}));
    g.map.CreateOverlays();
    g.map.SetDark(true);
    g.map.UpdateDarknessForLeader();
    DarknessOverlay& dark = *g.map.GetDarkness();
    EXPECT_EQ(dark.GetKind(), DarknessOverlay::SpotKind);
    dark.SetFollowedPoint(172, 240);
    g.map.UpdateDarkness(1.0f / 60);
    EXPECT_FLOAT_EQ(dark.Centre().x, 172);
    EXPECT_FLOAT_EQ(dark.Centre().y, 250);
}

// Every screen pixel outside the lit frame is covered by exactly one fill.
TEST_F(FloorDrawing, DarknessFillsCoverTheScreenNearTheMapEdge)
{
    // The views reach past the map's left and top edges, past its right and bottom edges, and
    // around the corridor spot. Each is 1280 x 720, the range sampled below.
    struct Case {
        IMapCameraView::ViewRect view;
        GridPoint lit;
    };
    for (const Case c : {Case{{-640, -360, 640, 360}, {1, 1}}, Case{{700, 200, 1980, 920}, {11, 3}},
                         Case{{0, 0, 1280, 720}, {6, 2}}}) {
        camera.rect = c.view;
        f.map.PutObject(c.lit.x, c.lit.y, f.map.Leader);
        f.map.UpdateDarknessForLeader();
        drawer.ClearRecords();
        f.map.GetDarkness()->Draw(drawer, nullptr, camera);
        const DarknessOverlay& dark = *f.map.GetDarkness();
        // The frame reaches 206 pixels beyond the lit rectangle, and subtracting the view's corner
        // gives screen positions. In the first case the left edge is 250 - 150 - 206 + 640 = 534.
        const float fx0 = dark.Centre().x - dark.Size().x / 2 - 206 - c.view.Left;
        const float fx1 = dark.Centre().x + dark.Size().x / 2 + 206 - c.view.Left;
        const float fy0 = dark.Centre().y - dark.Size().y / 2 - 206 - c.view.Top;
        const float fy1 = dark.Centre().y + dark.Size().y / 2 + 206 - c.view.Top;
        for (int y = 5; y < 720; y += 10) {
            for (int x = 5; x < 1280; x += 10) {
                const float px = static_cast<float>(x), py = static_cast<float>(y);
                // Left and top edges count as inside, right and bottom ones do not, so a point on
                // the border of two touching fills is counted once.
                int covering = 0;
                for (const auto& fill : drawer.fills)
                    covering += px >= fill.rect.left && px < fill.rect.right && py >= fill.rect.top && py < fill.rect.bottom;
                const bool lit = px >= fx0 && px < fx1 && py >= fy0 && py < fy1;
                ASSERT_EQ(covering, lit ? 0 : 1) << "pixel " << x << ", " << y << " lit at " << c.lit.x;
            }
        }
    }
}

// The 512 pixel texture is cut at 206 and 306 both ways: corners of 206 x 206 around a middle of
// 100. Piece 1 is the top edge, piece 8 the bottom right corner.
TEST(DarknessNineSlice, PiecesSplitAt206And306)
{
    const auto corner = DarknessNineSlice::Piece(8);
    EXPECT_EQ(corner.left, 306);
    EXPECT_EQ(corner.bottom, 512);
    const auto edge = DarknessNineSlice::Piece(1);
    EXPECT_EQ(edge.left, 206);
    EXPECT_EQ(edge.right, 306);
    EXPECT_EQ(edge.bottom, 206);
}

TEST_F(FloorDrawing, EdgePiecesStretchAlongTheLitRectangle)
{
    Kavra::Testing::FakeTexture texture("darkness", nullptr);
    f.map.UpdateDarknessForLeader();
    camera.rect = {0, 0, 1280, 720};
    drawer.ClearRecords();
    f.map.GetDarkness()->Draw(drawer, &texture, camera);
    // Eight draws for nine pieces, as the lit middle is left open. With the view at (0, 0), screen
    // and map positions are the same.
    ASSERT_EQ(drawer.draws.size(), 8u);
    // Piece 1 (top edge) spans the room's width just above it; piece 3 (left) its height.
    EXPECT_FLOAT_EQ(drawer.draws[1].destination.left, 100);
    EXPECT_FLOAT_EQ(drawer.draws[1].destination.right, 400);
    EXPECT_FLOAT_EQ(drawer.draws[1].destination.bottom, 100);
    EXPECT_FLOAT_EQ(drawer.draws[3].destination.top, 100);
    EXPECT_FLOAT_EQ(drawer.draws[3].destination.bottom, 400);
    EXPECT_FLOAT_EQ(drawer.draws[3].destination.right, 100);
    EXPECT_FLOAT_EQ(drawer.draws[0].destination.left, 100 - 206);
}

} // namespace
