// The building blocks of the build mode: the consecutive item types from AdvancedWoodWall1A1
// to WoodWindow2A2, each named by the text of its shape with its index among the blocks.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using T = TextTable;

// In type order; the name's {0} is the block's index in this list.
constexpr BlockRow kBlocks[] = {
    {E::AdvancedWoodWall1A1, &T::Text_WoodenWallFormat},
    {E::AdvancedWoodWallDoor1A1, &T::Text_WoodenWallWithDoorwayFormat},
    {E::AdvancedWoodWallWindow1A1, &T::Text_WoodenWallWithWindowOpeningFormat},
    {E::AdvancedWoodWallWindow1A2, &T::Text_WoodenWallWithSealedWindowFormat},
    {E::BrickFloorHD1A1, &T::Text_StoneFloorFormat},
    {E::BrickFloorHD1A1Half, &T::Text_StoneFloorHalfBlockFormat},
    {E::BrickFloorHD1A1Quarter, &T::Text_StoneFloorSmallBlockFormat},
    {E::BrickPillarHD1A1, &T::Text_StonePillarFormat},
    {E::BrickPillarHD1A2, &T::Text_StonePillarHalfHeightFormat},
    {E::BrickStepsHD1A1, &T::Text_StoneStairsFormat},
    {E::BrickWallDoorHD1A1, &T::Text_StoneWallWithDoorwayFormat},
    {E::BrickWallHD1A1, &T::Text_StoneWallFormat},
    {E::BrickWallHD1A1B, &T::Text_StoneWallFormat},
    {E::BrickWallHDHalf1A1, &T::Text_StoneWallHalfBlockFormat},
    {E::BrickWallHDHalf1A1Tall, &T::Text_StoneWallHalfHeightFormat},
    {E::BrickWallHDQuarter1A1, &T::Text_StoneWallSmallBlockFormat},
    {E::BrickWallWindowHD1A1, &T::Text_StoneWindowFormat},
    {E::BrickWedgeHD1A1, &T::Text_StoneTriangleFormat},
    {E::FencePost1A1, &T::Text_WoodenColumnFormat},
    {E::FloorWoodenHatch1A1, &T::Text_WoodenFloorWithWindowFormat},
    {E::FloorWoodenHatchDoor1A1, &T::Text_WoodenCoverFormat},
    {E::HighFence1A1, &T::Text_WoodenFenceFormat},
    {E::Log1A1, &T::Text_WoodenBeamFormat},
    {E::Log1A1Standing, &T::Text_WoodenColumnFormat},
    {E::LogFence1A1Small, &T::Text_WoodenFenceVeryLowFormat},
    {E::LogFloor1A1, &T::Text_WoodenFloorFormat},
    {E::LogFloor1A2, &T::Text_WoodenFloorFormat},
    {E::LogFloor1A3, &T::Text_WoodenFloorFormat},
    {E::LogPillar1A1, &T::Text_WoodenColumnFormat},
    {E::LogPillar1A2, &T::Text_WoodenPillarHalfHeightFormat},
    {E::LogRoof1A1, &T::Text_WoodenRoofFormat},
    {E::LogWall1A1, &T::Text_WoodenWallFormat},
    {E::LogWall1A2, &T::Text_WoodenWallFormat},
    {E::LogWall1A2Medium, &T::Text_WoodenWallMediumFormat},
    {E::LogWall1A2Medium2, &T::Text_WoodenWallMediumFormat},
    {E::LogWall1A3, &T::Text_WoodenWallFormat},
    {E::LogWallEntrance1A1, &T::Text_WoodenEntranceFormat},
    {E::LowFence1A1, &T::Text_LowWoodenFenceFormat},
    {E::MidFence1A1, &T::Text_WoodenFenceFormat},
    {E::RaftSideBoard1A1, &T::Text_RafterSideboardFormat},
    {E::RoofHD1A1, &T::Text_WoodenRoofFormat},
    {E::RoofHD1A1Half, &T::Text_WoodenRoofHalfFormat},
    {E::RoofHD1A1Quarter, &T::Text_WoodenRoofSmallBlockFormat},
    {E::SpikedBarricade1A1, &T::Text_SpikedBarrierFormat},
    {E::StairsStone1B1A, &T::Text_StoneStairsFormat},
    {E::StairsStone1B1B, &T::Text_StoneCornerStairsFormat},
    {E::StairsWood1B1A, &T::Text_WoodenStairsFormat},
    {E::StairsWood1B1B, &T::Text_WoodenCornerStairsFormat},
    {E::StairsWooden1A1A, &T::Text_WoodenStairsFormat},
    {E::StairsWooden1A1B, &T::Text_WoodenCornerStairsNoFoundationFormat},
    {E::WoodDoor2A1, &T::Text_WoodenDoorFormat},
    {E::WoodDoorBasic1A1, &T::Text_WoodenDoorNarrowFormat},
    {E::WoodenStepsHD1A1, &T::Text_WoodenStairsFormat},
    {E::WoodFloorFoundation1A2, &T::Text_WoodenFoundationFormat},
    {E::WoodFloorHD1A1, &T::Text_WoodenFloorFormat},
    {E::WoodFloorHD1A1Half, &T::Text_WoodenFloorHalfFormat},
    {E::WoodFloorHD1A1Quarter, &T::Text_WoodenFloorSmallFormat},
    {E::WoodPillarBasic1A1, &T::Text_WoodenColumnFormat},
    {E::WoodPillarBasic1A2, &T::Text_WoodenPillarHalfHeightFormat},
    {E::WoodPillarHD1A1, &T::Text_WoodenColumnFormat},
    {E::WoodPillarHD1A2, &T::Text_WoodenPillarHalfHeightFormat},
    {E::WoodRoofBasic1A1, &T::Text_WoodenRoofFormat},
    {E::WoodWallBasic1A1, &T::Text_WoodenWallFormat},
    {E::WoodWallBasicDoor1A1, &T::Text_WoodenWallWithNarrowDoorFormat},
    {E::WoodWallBasicWindow1A1, &T::Text_WoodenWallWithWindowOpeningFormat},
    {E::WoodWallDoorHD1A1, &T::Text_WoodenWallWithDoorwayFormat},
    {E::WoodWallDoorHD1A2, &T::Text_WoodenWallWithNarrowDoorFormat},
    {E::WoodWallHD1A1, &T::Text_WoodenWallFormat},
    {E::WoodWallHD1A1B, &T::Text_WoodenWallFormat},
    {E::WoodWallHD1A3, &T::Text_WoodenWallFormat},
    {E::WoodWallHDHalf1A1, &T::Text_WoodenWallHalfBlockFormat},
    {E::WoodWallHDHalf1A1Tall, &T::Text_WoodenWallHalfFormat},
    {E::WoodWallHDQuarter1A1, &T::Text_WoodenWallSmallBlockFormat},
    {E::WoodWallWindowHD1A1, &T::Text_WoodenWallWithWindowOpeningFormat},
    {E::WoodWallWindowHD1A1B, &T::Text_WoodenWallWithSealedWindowFormat},
    {E::WoodWallWindowHD1A2, &T::Text_WoodenWallWithWindowOpeningFormat},
    {E::WoodWedgeHD1A1, &T::Text_WoodenTriangleFormat},
    {E::WoodWindow2A1, &T::Text_WoodenWindowFormat},
    {E::WoodWindow2A2, &T::Text_WoodenWindowFormat},
};

}  // namespace

// The array sits in an unnamed namespace, so other files reach it through this function. The span
// is a view, not a copy: it stays valid for the whole run because the array has static storage,
// and its length follows the array, so an added row needs no count changed. The position of a row
// is data: AdvancedWoodWall1A1 is index 0, BrickFloorHD1A1 is 4, and BrickWallHD1A1 and
// BrickWallHD1A1B share one name text, told apart only by their indices 11 and 12. A row inserted
// in the middle therefore renumbers the names of all blocks after it.
std::span<const BlockRow> BlockRows() { return kBlocks; }

}  // namespace hw::item_rows
