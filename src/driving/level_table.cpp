/*
 * Copies the level rows, floor textures and map-camera poses into the two components, replacing
 * the lists they held.
 */
#include "driving/level_table.hpp"

#include "driving/formaptransforms.hpp"
#include "driving/levelm.hpp"

void LevelTable::install(Levelm& level_manager, Formaptransforms& map_transforms) const {
    level_manager.Make_Level = rows;
    level_manager.floor_texs = floor_texs;
    map_transforms.mapcampos = mapcampos;
    map_transforms.mapcamrot = mapcamrot;
}
