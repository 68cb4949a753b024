/*
 * Draws the dungeon's status overlay and runs the quick-select that sets the partners' tactics.
 * SetFloor supplies the map and the leader; Update then advances the blink clock and reads the
 * quick-select keys, while ShowTurnGuide looks for enemies and leaves its findings as bits in
 * flags_. Draw turns those bits and the actors' current status into arrows, fixed parts and one
 * panel per actor. The drawing helpers use the drawer unchecked and rely on Draw having tested it.
 */
#include "ui/HeadupDisplay.h"

#include "app/GameProgressData.h"
#include "app/eActorType.h"
#include "dungeon/DrawIconTextLine.h"
#include "dungeon/DungeonGuide.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/media/CBmpFont.h"
#include "game/actors/BarrageCost.h"
#include "game/actors/CActor.h"
#include "game/actors/ExperienceTable.h"
#include "items/IItemImpl.h"
#include "ui/HeadupDisplayParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
// Distance in pixels that each partner's panel is shifted right of the leader's, so one set of
// coordinates serves all three panels.
constexpr float kPartnerOffset[2] = {398, 734};
constexpr std::int32_t kVoiceTacticsDone = 9;
// The same guide lines that DungeonMenuController::EndMenus selects, so closing the quick-select
// and closing the menus leave the same guide up.
constexpr std::int32_t kHeadupDisplayGuidePlay = 11, kHeadupDisplayGuideDash = 12;
constexpr std::int32_t kDisplayedConditions = 14;

constexpr float kHeadupDisplayWhite[4] = {1, 1, 1, 1};
constexpr float kHpHigh[3] = {0.18431373f, 0.9137255f, 0.45490196f};
constexpr float kHpLow[3] = {1, 0.27450982f, 0.27058825f};
constexpr float kSatiety[3] = {1, 0.9372549f, 0.33333334f};
constexpr float kFriendship[3] = {0.60784316f, 0.7529412f, 1};
constexpr float kGrey[3] = {0.5019608f, 0.5019608f, 0.5019608f};
constexpr float kNegative[3] = {1, 0.50980395f, 0.54901963f};
// Indexed by tactic, 0 to 3, like the inner lists of kTacticKeys.
constexpr float kTacticColours[4][3] = {{0.68235296f, 0.80000007f, 1},
                                        {0.36470589f, 0.9333334f, 0.57647061f},
                                        {1, 0.60392159f, 0.64705884f},
                                        {1, 0.9450981f, 0.44705886f}};

// Indexed by condition kind, so the order must follow the condition numbers; kinds from 14 up have
// no name here and get no label.
const char* const kConditionNames[kDisplayedConditions] = {
    "混乱", "泥酔", "倍速", "鈍足", "目潰し", "幻覚", "睡眠", "飢餓", "金縛り", "筋弛緩", "衰弱", "ゆっくり", "怪力", "無敵"};
const char* const kBarrageNames[4] = {"通常", "放射", "炸裂", "伝播"};

// The quick-select's buttons per partner, in the order of the tactics they choose.
constexpr std::int32_t kTacticKeys[2][4] = {{0, 3, 1, 2}, {4, 7, 5, 6}};

bool Has(const CActor& actor, std::int32_t condition) { return actor.FindCondition(condition) != nullptr; }

// Gives null for a missing cell, and also when the first occupant is something other than an
// actor.
CActor* ActorAt(const CCell* cell) { return cell ? dynamic_cast<CActor*>(cell->Occupant(0)) : nullptr; }

// The cell must not be null; callers test that first.
bool IsWall(const CCell* cell) { return cell->Type == eCellType::Wall || cell->Type == eCellType::HardWall; }

// Cuts the destination and the source to the fraction of their width.
void DrawCropped(const PlacedSprite& bar, UiDrawer& drawer, UiTexture* texture, float offset, float fraction)
{
    // Destination and source shrink by the same fraction, so the picture is cut rather than
    // squeezed: at 0.25 a bar 200 wide shows its left 50 pixels. The clamp keeps values above the
    // maximum inside the bar.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const KaRectF& d = bar.destination;
    const KaRectF& s = bar.source;
    const KaRectF destination{d.left + offset, d.top, d.left + offset + (d.right - d.left) * fraction, d.bottom};
    const KaRectF source{s.left, s.top, s.left + (s.right - s.left) * fraction, s.bottom};
    drawer.Draw(texture, &destination, &source);
}

struct Needed {
    std::int32_t remaining; // experience still needed; 0 at the top
    std::int32_t span;      // experience of the current level
};

Needed ExperienceNeeded(const CActor& actor)
{
    // With levels starting at 100 and 250 and an experience of 190, the result is 60 remaining out
    // of a span of 150. The top level has no next threshold and returns zeros, which callers must
    // not divide by.
    const std::int32_t level = actor.status.level;
    if (level >= ExperienceTable::kMaxLevel)
        return {0, 0};
    const std::int32_t next = ExperienceTable::ExperienceForLevel(level + 1);
    const std::int32_t start = ExperienceTable::ExperienceForLevel(level);
    // The cast keeps the subtraction signed, so experience beyond the threshold ends up as 0
    // instead of wrapping to a huge value.
    return {std::max(0, next - static_cast<std::int32_t>(actor.status.experience)), next - start};
}

std::int32_t EquipmentValue(const IItemImpl* item)
{
    // The cap of 99 applies to the growth alone: growth 120 with correction 3 gives 102. A
    // negative correction can take the sum below zero, and an empty slot counts as 0.
    return item ? std::min(item->GetGrowth(), 99) + item->GetCorrection() : 0;
}

} // namespace

void HeadupDisplay::SetFloor(CDungeonMap* map, CActor* leader)
{
    // Both are kept as bare pointers, so they must stay valid until the next call replaces them.
    map_ = map;
    leader_ = leader;
    hidden_ = false;
}

CActor* HeadupDisplay::Partner(std::int32_t index) const
{
    // The index must lie within both the partner count and the container, so asking for a partner
    // that is not there gives null.
    if (!map_ || index < 0 || index >= map_->PartnerCount || index >= static_cast<std::int32_t>(map_->Partners.size()))
        return nullptr;
    return dynamic_cast<CActor*>(map_->Partners[static_cast<std::size_t>(index)]);
}

void HeadupDisplay::SetColour(float r, float g, float b, float a) const
{
    const float colour[4] = {r, g, b, a};
    ui_.drawer->SetColor(colour);
}

// ---- Input ----

void HeadupDisplay::Update(float seconds)
{
    // Counts in sixtieths of a second and drops the fraction, so 0.125 s adds 7. StatusColour
    // takes its blink from this count.
    frames_ += static_cast<std::int32_t>(seconds * 60);
    if (flags_ & kTacticSelect)
        UpdateTacticSelect();
}

void HeadupDisplay::OpenTacticSelect()
{
    flags_ |= kTacticSelect;
    CActor* first = Partner(0);
    CActor* second = Partner(1);
    // A partner that is absent or has no hit points cannot choose, so it counts as done from the
    // start. With nobody able to choose, the next UpdateTacticSelect closes the selection at once.
    if (!first || first->status.hp == 0)
        flags_ |= kFirstPartnerDone;
    if (!second || second->status.hp == 0)
        flags_ |= kSecondPartnerDone;
}

void HeadupDisplay::UpdateTacticSelect()
{
    const std::uint32_t done[2] = {kFirstPartnerDone, kSecondPartnerDone};
    for (std::int32_t p = 0; p < 2; ++p) {
        // A living partner may change its mind until both are done.
        CActor* partner = Partner(p);
        if (!partner || partner->status.hp == 0)
            continue;
        // The first match in tactic order wins if several buttons are pressed together. The table
        // maps buttons to tactics: for the first partner, button 3 chooses tactic 1.
        for (std::int32_t tactic = 0; tactic < 4; ++tactic)
            if (ui_.IsPressed(kTacticKeys[p][tactic])) {
                partner->status.tactic = static_cast<std::uint8_t>(tactic);
                flags_ |= done[p];
                ui_.PlaySE(SEConfirm);
                break;
            }
    }
    // Both bits are needed to close, whether they come from a choice or were set on opening.
    if ((flags_ & (kFirstPartnerDone | kSecondPartnerDone)) != (kFirstPartnerDone | kSecondPartnerDone))
        return;
    // The done bits go down together with the open bit, or the next selection would start with its
    // choices already made.
    flags_ &= ~(kTacticSelect | kFirstPartnerDone | kSecondPartnerDone);
    ui_.PlaySE(SECancel);
    ui_.DisableKeys();
    if (leader_)
        leader_->PlaySystemVoice(kVoiceTacticsDone);
    if (ui_.guide)
        ui_.guide->Select(ui_.DashMode() ? kHeadupDisplayGuideDash : kHeadupDisplayGuidePlay);
}

// ---- Turn guide ----

bool HeadupDisplay::CountsAsVisibleEnemy(const CActor* actor) const
{
    // StealthEx hides an enemy in every case, plain Stealth only while the leader lacks
    // Clairvoyance. A null actor is accepted, but leader_ must be set.
    return actor && actor->status.category == kActorEnemy && !Has(*actor, StealthEx) &&
           (Has(*leader_, Clairvoyance) || !Has(*actor, Stealth));
}

void HeadupDisplay::ShowTurnGuide()
{
    // Raised before the checks below, so a blind leader or a floor with unseen enemies still gets
    // the arrows and the barrage selector, just without new enemy marks.
    flags_ |= kTurnGuide | kBarrageSelector;
    if (!leader_ || !map_ || Has(*leader_, Blind))
        return;
    if (ui_.progress && (ui_.progress->CurrentFloor.FloorFlags & kFloorEnemiesUnseen))
        return;
    MarkEnemies();
}

void HeadupDisplay::MarkEnemies()
{
    // Needs both leader_ and map_, which ShowTurnGuide has checked.
    const GridPoint c = leader_->cell;
    const CCell* home = map_->GetCell(c.x, c.y);
    if (!home)
        return;
    // Inside a room each direction is followed as far as the leader sees; elsewhere just the eight
    // neighbouring cells count.
    const bool inRoom = map_->GetRoomIndexAt(c.x, c.y) >= 0;
    for (std::int32_t d = 0; d < static_cast<std::int32_t>(kDirectionCount); ++d) {
        const GridPoint step = kDirectionOffsets[static_cast<std::size_t>(d)];
        if (!inRoom) {
            const CCell* next = map_->GetCell(c.x + step.x, c.y + step.y);
            if (next && !IsWall(next) && CountsAsVisibleEnemy(ActorAt(next)))
                flags_ |= EnemyBit(d);
            continue;
        }
        // The loop has no bound of its own and ends at a missing cell, a wall, the edge of the
        // sight range or the first visible enemy. From (5,5) with step (1,0) it tests (6,5), (7,5)
        // and so on. Actors that do not count as visible enemies do not stop it, so an enemy
        // behind a partner is still marked.
        for (GridPoint at{c.x + step.x, c.y + step.y};; at = {at.x + step.x, at.y + step.y}) {
            const CCell* cell = map_->GetCell(at.x, at.y);
            if (!cell || IsWall(cell) || !map_->IsInSightRange(c, at, leader_->status.sightRange))
                break;
            if (CountsAsVisibleEnemy(ActorAt(cell))) {
                flags_ |= EnemyBit(d);
                break;
            }
        }
    }
}

// ---- Drawing ----

void HeadupDisplay::Draw()
{
    if (hidden_ || !ui_.drawer)
        return;
    UiDrawer& drawer = *ui_.drawer;
    UiTexture* sheet = ui_.Sheet(0);
    drawer.SetColor(kHeadupDisplayWhite);
    // Drawn first, so the panels cover the arrows wherever they overlap.
    DrawArrows(ui_.Sheet(1));
    if (flags_ & kDashMark)
        DrawPlaced(HudParts::DashMark, drawer, sheet);
    // These parts need no leader, so the purse and the floor number appear even before one is set.
    DrawFixedParts(sheet);
    if (!leader_)
        return;
    DrawPanel(*leader_, sheet, 0, true, 0);
    for (std::int32_t i = 0; i < 2; ++i) {
        const CActor* partner = Partner(i);
        if (!partner)
            continue;
        // Face 0 is the one the leader's panel uses; a partner of a type not listed below falls
        // back to it.
        std::int32_t face = 0;
        switch (static_cast<eActorType>(partner->status.type)) {
        case eActorType::Suwako: face = 1; break;
        case eActorType::Kanako: face = 2; break;
        case eActorType::Reimu: face = 3; break;
        case eActorType::Riduzi: face = 4; break;
        default: break;
        }
        DrawPanel(*partner, sheet, kPartnerOffset[i], false, face);
        DrawTacticArea(*partner, i, sheet, kPartnerOffset[i]);
    }
    drawer.SetColor(kHeadupDisplayWhite);
}

void HeadupDisplay::DrawArrows(UiTexture* arrows)
{
    UiDrawer& drawer = *ui_.drawer;
    for (std::int32_t d = 0; d < 8; ++d) {
        // Odd directions are the diagonals. The turn guide shows all eight arrows, the diagonal
        // guide alone just these four.
        const bool diagonal = d % 2 == 1;
        if (!(flags_ & kTurnGuide) && !(diagonal && (flags_ & kDiagonalGuide)))
            continue;
        // Enemy bits colour an arrow only under the turn guide, so bits still set do not show
        // through the diagonal guide.
        const bool red = (flags_ & kTurnGuide) && (flags_ & EnemyBit(d));
        SetColour(1, red ? 0 : 1, red ? 0 : 1);
        // The table holds degrees and the drawer is given radians: 90 becomes about 1.571.
        drawer.DrawRotated(arrows, &HudParts::Arrows[static_cast<std::size_t>(d)], &HudParts::ArrowSource,
                           HudParts::ArrowDegrees[static_cast<std::size_t>(d)] * kPi / 180);
    }
    drawer.SetColor(kHeadupDisplayWhite);
}

void HeadupDisplay::DrawFixedParts(UiTexture* sheet)
{
    UiDrawer& drawer = *ui_.drawer;
    for (const PlacedSprite& part : HudParts::Fixed)
        DrawPlaced(part, drawer, sheet);
    const std::int64_t purse = ui_.progress ? std::max(0, ui_.progress->Purse) : 0;
    // The stored floor index starts at 0, so index 4 is drawn as 5; without progress data the
    // display shows floor 1 and an empty purse.
    const std::int64_t floor = ui_.progress ? std::max(0, ui_.progress->RunState.FloorIndex + 1) : 1;
    DrawNumber(purse, MenuSheet::PanelDigits, drawer, sheet, 1220, 41, 14);
    DrawNumber(floor, MenuSheet::PanelDigits, drawer, sheet, 1220, 93, 14);
}

void HeadupDisplay::StatusColour(const CActor& actor, float* colour) const
{
    // At least 1, so that the division below is always defined.
    const std::int32_t maxHp = std::max(1, actor.status.GetMaxHp());
    const float fraction = static_cast<float>(actor.status.hp) / static_cast<float>(maxHp);
    const float* rgb = kHeadupDisplayWhite;
    // Zero hit points must be tested first, because a fraction of 0 would also pass the low test
    // and blink. From a quarter down, bit 0x10 switches between red and white every 16 counts,
    // about 0.27 s; 25 of 100 blinks, 26 does not.
    if (actor.status.hp == 0)
        rgb = kGrey;
    else if (fraction <= 0.25f && (frames_ & 0x10))
        rgb = kHpLow;
    colour[0] = rgb[0], colour[1] = rgb[1], colour[2] = rgb[2], colour[3] = 1;
}

void HeadupDisplay::DrawPanel(const CActor& actor, UiTexture* sheet, float offset, bool leader, std::int32_t face)
{
    UiDrawer& drawer = *ui_.drawer;
    // Each step paints over the one before: back, face, bars, condition, numbers. The attack and
    // barrage parts take no offset because they belong to the leader's panel, which sits at 0.
    drawer.SetColor(kHeadupDisplayWhite);
    DrawPlaced(HudParts::PanelBack, drawer, sheet, offset);
    DrawPlaced({HudParts::Faces[static_cast<std::size_t>(face)], HudParts::FaceDestination}, drawer, sheet, offset);
    DrawBars(actor, sheet, offset, leader);
    DrawConditionLabel(actor, sheet, offset);
    DrawNumbers(actor, sheet, offset, leader);
    if (leader) {
        DrawAttackDefence(actor, sheet);
        DrawBarrage(actor, sheet);
    }
}

void HeadupDisplay::DrawBars(const CActor& actor, UiTexture* sheet, float offset, bool leader)
{
    UiDrawer& drawer = *ui_.drawer;
    const Needed needed = ExperienceNeeded(actor);
    drawer.SetColor(kHeadupDisplayWhite);
    // The bar shows what has been gained in this level: 60 remaining out of 150 fills 0.6 of it.
    // At the top level both values are 0 and no bar is drawn.
    if (needed.remaining > 0 && needed.span > 0)
        DrawCropped(HudParts::ExperienceBar, drawer, sheet, offset,
                    static_cast<float>(needed.span - needed.remaining) / static_cast<float>(needed.span));

    const float hp = static_cast<float>(actor.status.hp) / static_cast<float>(std::max(1, actor.status.GetMaxHp()));
    // Switches at the same quarter as StatusColour, but the bar stays red without blinking.
    const float* hpColour = hp > 0.25f ? kHpHigh : kHpLow;
    SetColour(hpColour[0], hpColour[1], hpColour[2]);
    DrawCropped(HudParts::HitPointBar, drawer, sheet, offset, hp);

    // Partners use the satiety fields and the same bar for friendship; here only the colour tells
    // them apart, and DrawNumbers changes the label and the layout.
    const float* barColour = leader ? kSatiety : kFriendship;
    SetColour(barColour[0], barColour[1], barColour[2]);
    DrawCropped(HudParts::SatietyBar, drawer, sheet, offset,
                static_cast<float>(actor.status.satiety) / static_cast<float>(std::max<int>(1, actor.status.maxSatiety)));

    drawer.SetColor(kHeadupDisplayWhite);
    const std::int32_t pips = std::clamp(actor.GetStrength(), 0, 15);
    for (std::int32_t i = 0; i < pips; ++i) {
        // A pip's width is the distance to the next entry in the source table, so that table needs
        // one entry more than the 15 pips that can be drawn.
        const float sl = HudParts::PipSourceLeft[static_cast<std::size_t>(i)];
        const float sr = HudParts::PipSourceLeft[static_cast<std::size_t>(i) + 1];
        const float dl = HudParts::PipLeft[static_cast<std::size_t>(i)] + offset;
        const KaRectF source{sl, 84, sr, 114};
        const KaRectF destination{dl, 114, dl + (sr - sl), 144};
        drawer.Draw(sheet, &destination, &source);
    }
}

void HeadupDisplay::DrawConditionLabel(const CActor& actor, UiTexture* sheet, float offset)
{
    const std::int32_t shown = actor.conditions.ShownKind();
    if (shown < 0 || shown >= kDisplayedConditions)
        return;
    UiDrawer& drawer = *ui_.drawer;
    drawer.SetColor(kHeadupDisplayWhite);
    for (const PlacedSprite& part : HudParts::ConditionPlate)
        DrawPlaced(part, drawer, sheet, offset);
    if (UiFont* font = ui_.Font(1)) {
        const char* name = kConditionNames[shown];
        // Centres the name on 218 by counting a quarter of the font size per byte, which is half
        // the width when a full-width character takes two bytes. Four bytes at size 24 move the
        // start 24 pixels left.
        const float x =
            offset + 218 - static_cast<float>(std::strlen(name)) * static_cast<float>(font->GetSize()) * 0.25f;
        DrawIconTextLine(drawer, kHeadupDisplayWhite, *font, name, x, 3, 0);
    }
}

void HeadupDisplay::DrawNumbers(const CActor& actor, UiTexture* sheet, float offset, bool leader)
{
    UiDrawer& drawer = *ui_.drawer;
    float colour[4];
    // One colour serves the labels, slashes and numbers, so at low hit points the panel's whole
    // text blinks together.
    StatusColour(actor, colour);
    drawer.SetColor(colour);
    DrawPlaced(HudParts::ExperienceLabel, drawer, sheet, offset, "EXP");
    DrawPlaced(HudParts::HitPointLabel, drawer, sheet, offset, "HP");
    const HudParts::CountRow& row = leader ? HudParts::SatietyRow : HudParts::FriendshipRow;
    DrawPlaced(row.label, drawer, sheet, offset, leader ? "FOOD" : "LIKE");
    DrawPlaced(HudParts::StrengthLabel, drawer, sheet, offset, "STR");
    DrawPlaced(HudParts::LevelLabel, drawer, sheet, offset, "LV");
    for (const PlacedSprite& slash : HudParts::Slashes)
        DrawPlaced(slash, drawer, sheet, offset);
    DrawPlaced(row.slash, drawer, sheet, offset);

    const ActorStatus& s = actor.status;
    // Bonus included, the maximum stays between 1 and 15, the same upper limit as the row of pips
    // in DrawBars.
    const std::int32_t maxStrength = std::clamp(s.maxStrength + s.strengthBonus, 1, 15);
    struct Number {
        std::int64_t value;
        const DigitSet& digits;
        float x, y, step;
    };
    const Number numbers[] = {
        {ExperienceNeeded(actor).remaining, MenuSheet::SmallDigits, 265, 34, 10},
        {s.hp, MenuSheet::LargeDigits, 234, 61, 16},
        {std::clamp(s.GetMaxHp(), 1, 999), MenuSheet::SmallDigits, 280, 71, 10},
        {s.satiety, MenuSheet::MediumDigits, row.currentX, row.currentY, 12},
        {s.maxSatiety, MenuSheet::SmallDigits, row.maximumX, row.maximumY, row.maximumStep},
        {actor.GetStrength(), MenuSheet::MediumDigits, 94, 137, 12},
        {maxStrength, MenuSheet::SmallDigits, 125, 139, 10},
        {s.level, MenuSheet::MediumDigits, 165, 55, 12},
    };
    // Negative values are drawn as 0. The positions in the table are the leader's, and the offset
    // moves them to the partner's panel.
    for (const Number& n : numbers)
        DrawNumber(std::max<std::int64_t>(0, n.value), n.digits, drawer, sheet, n.x + offset, n.y, n.step);
    drawer.SetColor(kHeadupDisplayWhite);
}

void HeadupDisplay::DrawAttackDefence(const CActor& actor, UiTexture* sheet)
{
    UiDrawer& drawer = *ui_.drawer;
    const std::int32_t values[2] = {EquipmentValue(actor.GetWeapon()), EquipmentValue(actor.GetShield())};
    const float ys[2] = {59, 89};
    for (int i = 0; i < 2; ++i) {
        if (values[i] < 0)
            SetColour(kNegative[0], kNegative[1], kNegative[2]);
        else
            drawer.SetColor(kHeadupDisplayWhite);
        // The digits carry no minus sign, so the colour alone marks a negative value: -2 appears
        // as a 2 in kNegative.
        DrawNumber(std::abs(values[i]), MenuSheet::PanelDigits, drawer, sheet, 375, ys[i], 14);
    }
    drawer.SetColor(kHeadupDisplayWhite);
}

void HeadupDisplay::DrawBarrage(const CActor& actor, UiTexture* sheet)
{
    UiDrawer& drawer = *ui_.drawer;
    // The type indexes the icon, power, cost and name tables below, so it is forced into their
    // range of 0 to 3.
    const std::int32_t type = std::clamp<std::int32_t>(actor.status.barrageType, 0, 3);
    DrawPlaced(HudParts::BarragePlate, drawer, sheet);
    DrawSprite(drawer, sheet, HudParts::BarrageIconDestination, HudParts::BarrageIcons[static_cast<std::size_t>(type)]);
    // Counts the whole shots the stored power pays for, at most 5: a power of 70 at a cost of 20
    // gives 3 pips.
    const std::int32_t stock = std::min(5, actor.status.barragePower[type] / kBarrageCost[type]);
    for (std::int32_t k = 0; k < stock; ++k) {
        // Pips are 22 wide but stand 20 apart, so neighbours overlap by 2 pixels; the third starts
        // at 220.
        const float left = 180 + 20 * static_cast<float>(k);
        DrawSprite(drawer, sheet, {left, 133, left + 22, 153}, HudParts::BarrageStockPip);
    }
    if (!(flags_ & kBarrageSelector))
        return;
    for (const PlacedSprite& button : HudParts::SelectorButtons)
        DrawPlaced(button, drawer, sheet);
    for (const PlacedSprite& arrow : HudParts::SelectorArrows)
        DrawPlaced(arrow, drawer, sheet);
    // Adding 3 instead of subtracting 1 keeps the remainder from going negative: type 0 has 3
    // before it, and type 3 is followed by 0.
    DrawSprite(drawer, sheet, HudParts::SelectorPrevious, HudParts::BarrageIcons[static_cast<std::size_t>((type + 3) % 4)]);
    DrawSprite(drawer, sheet, HudParts::SelectorNext, HudParts::BarrageIcons[static_cast<std::size_t>((type + 1) % 4)]);
    if (UiFont* font = ui_.Font(2))
        DrawIconTextLine(drawer, kHeadupDisplayWhite, *font, kBarrageNames[type], 143, 177, 0);
}

void HeadupDisplay::DrawTacticArea(const CActor& partner, std::int32_t index, UiTexture* sheet, float offset)
{
    UiDrawer& drawer = *ui_.drawer;
    // Clamped because it indexes the colour and name tables; index must likewise be 0 or 1 for the
    // button sets.
    const std::int32_t tactic = std::clamp<std::int32_t>(partner.status.tactic, 0, 3);
    drawer.SetColor(kHeadupDisplayWhite);
    if (flags_ & kTacticSelect) {
        for (const KaRectF& plate : HudParts::TacticSelectPlates)
            DrawPlaced({HudParts::TacticSelectPlateSource, plate}, drawer, sheet, offset);
        // Each partner has its own set of button positions, so no offset is added here, unlike for
        // the plates and the bar.
        for (const PlacedSprite& button : HudParts::TacticButtons[static_cast<std::size_t>(index)])
            DrawPlaced(button, drawer, sheet);
        // Follows the tactic stored in the partner, so the bar changes colour as soon as
        // UpdateTacticSelect writes a new choice.
        const float* c = kTacticColours[tactic];
        SetColour(c[0], c[1], c[2]);
        DrawPlaced(HudParts::TacticBar, drawer, sheet, offset);
        drawer.SetColor(kHeadupDisplayWhite);
    } else {
        DrawPlaced(HudParts::TacticIcon, drawer, sheet, offset, "TAC");
        for (const PlacedSprite& part : HudParts::TacticPlate)
            DrawPlaced(part, drawer, sheet, offset);
    }
    if (UiFont* font = ui_.Font(2)) {
        const char* name = kTacticNames[tactic];
        // The measured width centres the name on 223 within the panel: a name 60 wide starts at
        // 193 plus the offset.
        const auto width = static_cast<float>(font->GetTextWidth(name, 2));
        DrawIconTextLine(drawer, kHeadupDisplayWhite, *font, name, offset + 223 - width * 0.5f, 136, 2);
    }
}
