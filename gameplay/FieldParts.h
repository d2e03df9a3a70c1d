// The parts of one playing field, made in the order they depend on each
// other and wired together; the field (Gameplayb2d) owns one, keeps the
// round's state and hands each behaviour on to the part that does it.
// Where each behaviour of the field lives:
//   FieldGeometry      the lengths everything is built with
//   FieldBodies        the Box2D bodies and the one collision rule
//   FieldBounds        walls, arc, floor and the arc path
//   Volley             lead ball, following balls and their replay, the
//                      lead ball's landing, flight rules and gravity boost
//   Gun                the gun's swing, firing pulse, reload and fire box
//   BallSkin           the shop's skin on the balls and the firing sound
//   BallsCount         the balls the gun holds and their label
//   TapToShootHint     the hint until the first touch
//   Board              tiles and pickups: building, listing, removing
//   PatternFeed        the pattern sequence and the placing of patterns
//   Descent            the tiles' descent, new patterns, reaching the line
//   GameoverLine       the line and its blinking
//   HitTick            hits on tiles and their count-down every 4th frame
//   FieldContacts      the contact handler: what touches what
//   FieldContactSides  the sorting of a contact's two sides
//   Pickups            what collecting each pickup does
//   FreezePowerup, MultiplePowerup, FireballPowerup   the three powerups
//   Bursts             the particle bursts
//
// The parts hold non-owning references to one another and to the field;
// all of them live exactly as long as this object.
#pragma once

#include "gameplay/BallsCount.h"
#include "gameplay/Board.h"
#include "gameplay/Bursts.h"
#include "gameplay/Descent.h"
#include "gameplay/FieldBodies.h"
#include "gameplay/FieldBounds.h"
#include "gameplay/FieldContacts.h"
#include "gameplay/FieldGeometry.h"
#include "gameplay/FireballPowerup.h"
#include "gameplay/FreezePowerup.h"
#include "gameplay/GameoverLine.h"
#include "gameplay/Gun.h"
#include "gameplay/HitTick.h"
#include "gameplay/MultiplePowerup.h"
#include "gameplay/PatternFeed.h"
#include "gameplay/Pickups.h"
#include "gameplay/TapToShootHint.h"
#include "gameplay/Volley.h"

namespace engine {
class Node;
}

namespace plinkzar {

class FieldParts {
public:
    /// What the parts tell the round.
    struct Listeners {
        Descent::Listener& descent;
        HitTick::Listener& hits;
        Pickups::Listener& pickups;
    };

    /// The parts of field (which must outlive them), with its world.
    FieldParts(engine::Node& field, b2World& world, const FieldGeometry& geometry,
               Listeners listeners);
    FieldParts(const FieldParts&) = delete;
    FieldParts& operator=(const FieldParts&) = delete;

    const FieldGeometry& getGeometry() const { return geometry_; }
    FieldBodies& getBodies() { return bodies_; }
    FieldBounds& getBounds() { return bounds_; }
    Bursts& getBursts() { return bursts_; }
    Board& getBoard() { return board_; }
    GameoverLine& getGameoverLine() { return line_; }
    PatternFeed& getPatternFeed() { return feed_; }
    Descent& getDescent() { return descent_; }
    HitTick& getHitTick() { return hits_; }
    Volley& getVolley() { return volley_; }
    Gun& getGun() { return gun_; }
    BallsCount& getBallsCount() { return ballsCount_; }
    TapToShootHint& getTapToShootHint() { return hint_; }
    FreezePowerup& getFreeze() { return freeze_; }
    MultiplePowerup& getMultiple() { return multiple_; }
    FireballPowerup& getFireball() { return fireball_; }
    Pickups& getPickups() { return pickups_; }
    FieldContacts& getContacts() { return contacts_; }

private:
    FieldGeometry geometry_;
    FieldBodies bodies_;
    FieldBounds bounds_;
    Bursts bursts_;
    Board board_;
    GameoverLine line_;
    PatternFeed feed_;
    Descent descent_;
    HitTick hits_;
    Volley volley_;
    Gun gun_;
    BallsCount ballsCount_;
    TapToShootHint hint_;
    FreezePowerup freeze_;
    MultiplePowerup multiple_;
    FireballPowerup fireball_;
    Pickups pickups_;
    FieldContacts contacts_;
};

} // namespace plinkzar
