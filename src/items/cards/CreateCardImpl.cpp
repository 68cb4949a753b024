// The card factory: one switch on the kind.
#include "items/CreateCardImpl.h"

#include "items/cards/AlwaysTorpor.h"
#include "items/cards/BookOfLight.h"
#include "items/cards/BuildUp.h"
#include "items/cards/ColonelSalvage.h"
#include "items/cards/DeadSpace.h"
#include "items/cards/DimensionConnect.h"
#include "items/cards/DoubleSanctuary.h"
#include "items/cards/DragonKiller.h"
#include "items/cards/EchigoShort.h"
#include "items/cards/Espoir.h"
#include "items/cards/ExpandedOnbashira.h"
#include "items/cards/FantasticSealing.h"
#include "items/cards/FinalMasterSpark.h"
#include "items/cards/FinalSpark.h"
#include "items/cards/Fortune.h"
#include "items/cards/GodOfGruel.h"
#include "items/cards/Google.h"
#include "items/cards/GuestStarOfMidday.h"
#include "items/cards/Ide.h"
#include "items/cards/JeSouhaite.h"
#include "items/cards/Kamikaze.h"
#include "items/cards/KingsField.h"
#include "items/cards/MadeInHeaven.h"
#include "items/cards/MasterSpark.h"
#include "items/cards/Metalization.h"
#include "items/cards/MeteoricOnbashira.h"
#include "items/cards/Mishaguchi.h"
#include "items/cards/Neuralyzer.h"
#include "items/cards/Otsdarva.h"
#include "items/cards/ParessoParticle.h"
#include "items/cards/PedoroTheVendor.h"
#include "items/cards/PlanetQel.h"
#include "items/cards/PylorusExpander.h"
#include "items/cards/ResidentEvil.h"
#include "items/cards/SanaeMustDie.h"
#include "items/cards/SardineHead.h"
#include "items/cards/StarsRitual.h"
#include "items/cards/WallOfBerlin.h"
#include "items/cards/WarCryOfOkotonushi.h"
#include "items/cards/WillNotGiveInToRain.h"
#include "items/cards/YasakasKamikaze.h"

// Turns a card kind into a new implementation object, which the caller receives as a raw pointer.
// The switch itself sets nothing on the object, so whatever else it needs must come from its
// constructor or from the caller. A new kind needs its include and case here, and kMaxCard and the
// text table have to grow with it.
IItemImpl* CreateCardImpl(std::int32_t kind)
{
    switch (kind) {
    // The case numbers are the eCardType values that also index the card texts. Swapping two of
    // them would pair a card's name and description with another card's behaviour.
    case 0: return new BookOfLight;
    case 1: return new WallOfBerlin;
    case 2: return new EchigoShort;
    case 3: return new ColonelSalvage;
    case 4: return new JeSouhaite;
    case 5: return new Google;
    case 6: return new BuildUp;
    case 7: return new Metalization;
    case 8: return new MadeInHeaven;
    case 9: return new ParessoParticle;
    case 10: return new PlanetQel;
    case 11: return new Neuralyzer;
    case 12: return new SardineHead;
    case 13: return new ResidentEvil;
    case 14: return new KingsField;
    case 15: return new PylorusExpander;
    case 16: return new SanaeMustDie;
    case 17: return new Espoir;
    case 18: return new Otsdarva;
    case 19: return new Ide;
    case 20: return new DeadSpace;
    case 21: return new DimensionConnect;
    case 22: return new PedoroTheVendor;
    case 23: return new WarCryOfOkotonushi;
    // From here to case 35 the numbers also matter for orbs: a card orb is the kind plus 152, so
    // 24 gives 176 and 35 gives 187. Renumbering would make PartnerHasCardOrb look for a different
    // orb.
    case 24: return new GodOfGruel;
    case 25: return new ExpandedOnbashira;
    case 26: return new MeteoricOnbashira;
    case 27: return new AlwaysTorpor;
    case 28: return new WillNotGiveInToRain;
    case 29: return new Mishaguchi;
    case 30: return new DoubleSanctuary;
    case 31: return new FantasticSealing;
    case 32: return new DragonKiller;
    case 33: return new MasterSpark;
    case 34: return new FinalSpark;
    case 35: return new FinalMasterSpark;
    case 36: return new class Fortune; // the class, not the condition kind of that name
    case 37: return new GuestStarOfMidday;
    case 38: return new StarsRitual;
    case 39: return new Kamikaze;
    case 40: return new YasakasKamikaze;
    // Negative kinds and those from 41 up end here, so the result must be tested for null before
    // use.
    default: return nullptr;
    }
}
