-- Kisume: the status of キスメ in every role it can take.
Status = {
    player = {"キスメ", eActorTexType.Kisume01, eActorScaling.Small},
    npc_talk_script = "talk_kisume_npc",
    friend_talk_script = "talk_kisume_friend",
    friend =
    {
        "キスメ", eActorTexType.Kisume01, eActorScaling.Small,
        {13, 300, 0}, {5}, {7, 130, 0}, {4, 80, 0}, {7, 2100, 0},
    },
    npc =
    {
        "キスメ", eActorTexType.Kisume01, eActorScaling.Small,
        {13, 300, 0}, {5}, {7, 130, 0}, {4, 80, 0}, {7, 2100, 0},
    },
    enemy = {
        {
            "キスメ", eActorTexType.Kisume01, eActorScaling.Small,
            {13, 300, 0}, {5}, {7, 130, 0}, {4, 80, 0}, {7, 2100, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
        {
            "キスメ", eActorTexType.Kisume01, eActorScaling.Small,
            {17, 375, 0}, {6}, {7, 162, 0}, {4, 100, 0}, {7, 2625, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
        {
            "キスメ", eActorTexType.Kisume02, eActorScaling.Small,
            {21, 450, 0}, {7}, {7, 195, 0}, {4, 120, 0}, {7, 3150, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
        {
            "キスメ", eActorTexType.Kisume02, eActorScaling.Small,
            {25, 525, 0}, {8}, {7, 227, 0}, {4, 140, 0}, {7, 3675, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
        {
            "キスメ", eActorTexType.Kisume03, eActorScaling.Small,
            {29, 600, 0}, {9}, {7, 260, 0}, {4, 160, 0}, {7, 4200, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
        {
            "キスメ", eActorTexType.Kisume03, eActorScaling.Small,
            {33, 675, 0}, {10}, {7, 292, 0}, {4, 180, 0}, {7, 4725, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Tag, eTagType.FreezeTag, 4},
            },
        },
    },
    boss =
    {
        "キスメ", eActorTexType.Kisume03, eActorScaling.Large,
        {52, 999, 0}, {11}, {7, 260, 0}, {4, 160, 0}, {7, 4200, 0},
    },
}
