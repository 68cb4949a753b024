-- Chen: the status of 橙 in every role it can take.
Status = {
    player = {"橙", eActorTexType.Chen01, eActorScaling.Small},
    npc_talk_script = "talk_chen_npc",
    friend_talk_script = "talk_chen_friend",
    friend =
    {
        "橙", eActorTexType.Chen01, eActorScaling.Small,
        {11, 290, 2}, {5}, {6, 120, 2}, {2, 60, 2}, {6, 2000, 2},
    },
    npc =
    {
        "橙", eActorTexType.Chen01, eActorScaling.Small,
        {11, 290, 2}, {5}, {6, 120, 2}, {2, 60, 2}, {6, 2000, 2},
    },
    enemy = {
        {
            "橙", eActorTexType.Chen01, eActorScaling.Small,
            {11, 290, 2}, {5}, {6, 120, 2}, {2, 60, 2}, {6, 2000, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
        {
            "橙", eActorTexType.Chen01, eActorScaling.Small,
            {15, 362, 2}, {6}, {6, 150, 2}, {2, 75, 2}, {6, 2500, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
        {
            "橙", eActorTexType.Chen02, eActorScaling.Small,
            {19, 435, 2}, {7}, {6, 180, 2}, {2, 90, 2}, {6, 3000, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
        {
            "橙", eActorTexType.Chen02, eActorScaling.Small,
            {23, 507, 2}, {8}, {6, 210, 2}, {2, 105, 2}, {6, 3500, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
        {
            "橙", eActorTexType.Chen03, eActorScaling.Small,
            {27, 580, 2}, {9}, {6, 240, 2}, {2, 120, 2}, {6, 4000, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
        {
            "橙", eActorTexType.Chen03, eActorScaling.Small,
            {31, 652, 2}, {10}, {6, 270, 2}, {2, 135, 2}, {6, 4500, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Other, eOtherType.WonderCandy, 6},
            },
        },
    },
    boss =
    {
        "橙", eActorTexType.Chen03, eActorScaling.Large,
        {44, 999, 2}, {11}, {6, 240, 2}, {2, 120, 2}, {6, 4000, 2},
    },
}
