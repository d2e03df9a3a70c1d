/*
 * Wires the parts of one field together by handing each constructor references to parts made
 * before it, and passes the round's listeners to the three parts that report back.
 */
#include "gameplay/FieldParts.h"

namespace plinkzar {

// C++ initialises members in the order the class declares them, not the order of this list, so a
// new part must be declared below the parts it uses.
FieldParts::FieldParts(engine::Node& field, b2World& world, const FieldGeometry& geometry,
                       Listeners listeners)
    : geometry_(geometry), bodies_(world), bounds_(field, bodies_, geometry_),
      bursts_(field, geometry_), board_(field, bodies_, geometry_), line_(field, geometry_),
      feed_(board_, geometry_), descent_(board_, line_, geometry_, listeners.descent),
      hits_(board_, listeners.hits), volley_(field, bodies_, geometry_), gun_(field, geometry_),
      ballsCount_(field, geometry_), hint_(field, geometry_), freeze_(field, geometry_),
      multiple_(field, bodies_, bursts_, geometry_), fireball_(volley_, board_, gun_),
      pickups_(field, board_, bursts_, ballsCount_,
               Pickups::Powerups{freeze_, fireball_, multiple_}, listeners.pickups),
      contacts_(
          FieldContacts::Parts{volley_, gun_, bounds_, pickups_, multiple_, fireball_, bursts_}) {}

} // namespace plinkzar
