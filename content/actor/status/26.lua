-- LilyWhite: the status of リリーホワイト in every role it can take.
Status = {
    player = {"リリーホワイト", eActorTexType.LilyWhite01, eActorScaling.Small},
    npc_talk_script = "talk_lilywhite_npc",
    friend_talk_script = "talk_lilywhite_friend",
    friend =
    {
        "リリーホワイト", eActorTexType.LilyWhite01, eActorScaling.Small,
        {9, 260, 3}, {3}, {3, 95, 3}, {2, 60, 3}, {4, 1600, 3},
    },
    npc =
    {
        "リリーホワイト", eActorTexType.LilyWhite01, eActorScaling.Small,
        {9, 260, 3}, {3}, {3, 95, 3}, {2, 60, 3}, {4, 1600, 3},
    },
    enemy = {
        {
            "リリーホワイト", eActorTexType.LilyWhite01, eActorScaling.Small,
            {9, 260, 3}, {3}, {3, 95, 3}, {2, 60, 3}, {4, 1600, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
        {
            "リリーホワイト", eActorTexType.LilyWhite01, eActorScaling.Small,
            {13, 325, 3}, {4}, {3, 118, 3}, {2, 75, 3}, {4, 2000, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
        {
            "リリーホワイト", eActorTexType.LilyWhite02, eActorScaling.Small,
            {17, 390, 3}, {5}, {3, 142, 3}, {2, 90, 3}, {4, 2400, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
        {
            "リリーホワイト", eActorTexType.LilyWhite02, eActorScaling.Small,
            {21, 455, 3}, {6}, {3, 166, 3}, {2, 105, 3}, {4, 2800, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
        {
            "リリーホワイト", eActorTexType.LilyWhite03, eActorScaling.Small,
            {25, 520, 3}, {7}, {3, 190, 3}, {2, 120, 3}, {4, 3200, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
        {
            "リリーホワイト", eActorTexType.LilyWhite03, eActorScaling.Small,
            {29, 585, 3}, {8}, {3, 213, 3}, {2, 135, 3}, {4, 3600, 3},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Card, eCardType.BookOfLight, 3},
                {eItemCategory.Food, eFoodType.FruitWaffle, 7},
            },
        },
    },
    boss =
    {
        "リリーホワイト", eActorTexType.LilyWhite03, eActorScaling.Large,
        {36, 999, 3}, {9}, {3, 190, 3}, {2, 120, 3}, {4, 3200, 3},
    },
}
