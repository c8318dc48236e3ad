// The five sheriffs' places, each its own building or yard, as plans for the interior builder
// (content/StealthContent.h has the legend). Keld comes in at the back; the way out is at the
// front, past the sheriff and his men.

#include <string>

#include "content/SceneRegistry.h"
#include "content/StealthContent.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

namespace drovan {

namespace {

std::vector<StealthPlan> makePlans() {
  std::vector<StealthPlan> plans;
  {
    // Peor: the sheriff's office. A back room with the cells, the deputies' room, and the front
    // office with the sheriff's desk, crates of confiscated goods by the door from the deputies'
    // room, and the street door.
    StealthPlan p;
    p.scene = "law_stealth1";
    p.town = "PEOR";
    p.stealthCityID = 1;
    // Whitewashed planks over dark floorboards.
    p.wall = {0.9f, 0.82f, 0.68f, 1};
    p.floor = {0.56f, 0.4f, 0.26f, 1};
    p.rows = {
        "###########E##########",  //
        "#L....t.....#.......L#",  //
        "#........c.c#...==...#",  //
        "#..===......#........#",  //
        "#........c...........#",  //
        "w#######.##########.##",  //
        "#......c.............w",  //
        "#..b.............cc..#",  //
        "#......=====.........#",  //
        "#....................#",  //
        "####.#########.#######",  //
        "#..........#.#.......#",  //
        "#.jjj.jjj..#..#c.....#",  //
        "#L.........#......K..#",  //
        "######################",  //
    };
    p.guards = {
        {{4.0f, 7.5f}, 90.0f, {{0, 0}, {12, 0}, {12, 1.5f}, {4, 1.5f}}, false},
        {{3.0f, 1.5f}, 90.0f, {{0, 0}, {3, 0}, {3, -2.5f}}, false},
        {{5.0f, 12.0f}, 90.0f, {{0, 0}, {4, 0}}, false},
        {{17.0f, 2.5f}, 270.0f, {{0, 0}, {-3, 1}, {1, -1}}, true},
    };
    p.peeks = {{{14, 10}, 0, false}, {{15, 10}, 0, true}, {{8, 5}, 0, false}, {{20, 5}, 0, true}};
    plans.push_back(p);
  }
  {
    // Los Puercos: the sheriff's yard behind the hog pens: fences, bales and barrels.
    StealthPlan p;
    p.scene = "law_stealth2";
    p.town = "LOS PUERCOS";
    p.stealthCityID = 0;
    p.yard = true;
    p.wall = {0.78f, 0.62f, 0.46f, 1};
    p.floor = {0.62f, 0.48f, 0.32f, 1};
    p.floorTexture = "dirt";
    p.wallTexture = "brick";
    p.rows = {
        "#####w####E####w######",  //
        "#T.......h..........L#",  //
        "#L..ffff.....b.......#",  //
        "#............b..hh...#",  //
        "#..h.....T...........#",  //
        "#######.#######.######",  //
        "#.....c......b.......#",  //
        "#..ff.....hh.....T...#",  //
        "#.............f......#",  //
        "#...b.........f..c...#",  //
        "##.######..######.####",  //
        "#L....h.............L#",  //
        "#..T.....#####...ff..#",  //
        "#.........K..#.......#",  //
        "######################",  //
    };
    p.guards = {
        {{6.0f, 8.0f}, 90.0f, {{0, 0}, {9, 0}, {9, -1}}, false},
        {{16.0f, 11.5f}, 90.0f, {{0, 0}, {3, 0}, {2, -1}}, false},
        {{5.0f, 3.0f}, 90.0f, {{0, 0}, {11, 0}, {11, 1.5f}}, false},
        {{17.0f, 1.5f}, 180.0f, {{0, 0}, {-4, -1}}, true},
    };
    p.peeks = {{{7, 5}, 0, false}, {{8, 5}, 0, true}, {{15, 5}, 0, false}, {{9, 10}, 0, false}};
    plans.push_back(p);
  }
  {
    // Cazador: the lodge-like office of the hunters' town, stone walls and trophy tables.
    StealthPlan p;
    p.scene = "law_stealth3";
    p.town = "CAZADOR";
    p.stealthCityID = 2;
    p.wall = {0.62f, 0.6f, 0.56f, 1};
    p.floor = {0.46f, 0.32f, 0.2f, 1};
    p.wallTexture = "stone";
    p.rows = {
        "#####E################",  //
        "#L.........#........L#",  //
        "#..t.......#...===...#",  //
        "#..........#.........#",  //
        "#....==....#....c....#",  //
        "#####.##########.#####",  //
        "w....................w",  //
        "#..c....t....t....c..#",  //
        "#....................#",  //
        "###.######..######.###",  //
        "#.......#....#.......#",  //
        "#..b....#.####...==..#",  //
        "#.......#.K..#.......#",  //
        "#L..................L#",  //
        "######################",  //
    };
    p.guards = {
        {{4.0f, 6.5f}, 90.0f, {{0, 0}, {14, 0}, {14, 1.5f}, {0, 1.5f}}, false},
        {{3.0f, 11.0f}, 0.0f, {{0, 0}, {2, 0}, {2, -0.5f}}, false},
        {{17.0f, 11.5f}, 90.0f, {{0, 0}, {2, 0.5f}, {1, 0.5f}}, false},
        {{15.0f, 3.0f}, 270.0f, {{0, 0}, {3, -1}}, false},
        {{4.0f, 2.5f}, 90.0f, {{0, 0}, {4, 0}, {4, 1}}, true},
    };
    p.peeks = {{{10, 9}, 0, false}, {{12, 9}, 0, true}, {{16, 5}, 0, false}, {{6, 5}, 0, true}};
    plans.push_back(p);
  }
  {
    // Montero: the mountain jailhouse, brick and iron, with a long cell block.
    StealthPlan p;
    p.scene = "law_stealth4";
    p.town = "MONTERO";
    p.stealthCityID = 3;
    p.wall = {0.66f, 0.42f, 0.32f, 1};
    p.floor = {0.5f, 0.48f, 0.44f, 1};
    p.floorTexture = "stone";
    p.wallTexture = "brick";
    p.rows = {
        "################E#####",  //
        "#L....#.............L#",  //
        "#.t...#...===........#",  //
        "#.....#..........t...#",  //
        "#.........c..........#",  //
        "#######.######.#######",  //
        "#jjj.jjj.jjj.........w",  //
        "#.............b......#",  //
        "#...........====.....#",  //
        "#....................#",  //
        "###########.##.#######",  //
        "#.....c.....#........#",  //
        "#.L.........#...cc...#",  //
        "#......K....#......L.#",  //
        "######################",  //
    };
    p.guards = {
        {{3.0f, 7.5f}, 90.0f, {{0, 0}, {15, 0}, {15, 1.5f}}, false},
        {{16.0f, 12.0f}, 270.0f, {{0, 0}, {-2, 1}}, false},
        {{9.0f, 3.0f}, 90.0f, {{0, 0}, {9, 0}, {9, 1.5f}}, false},
        {{3.0f, 2.5f}, 90.0f, {{0, 0}, {1, -1}}, false},
        {{17.0f, 1.5f}, 180.0f, {{0, 0}, {2, 0}, {-3, -1}}, true},
    };
    p.peeks = {{{11, 10}, 0, false}, {{12, 10}, 0, true}, {{7, 5}, 0, false}, {{15, 5}, 0, true}};
    plans.push_back(p);
  }
  {
    // Cadena: the snowbound yard of the high country's sheriff, his office up a flight of snowy
    // stairs on its porch.
    StealthPlan p;
    p.scene = "law_stealth5";
    p.town = "CADENA";
    p.stealthCityID = 4;
    p.yard = true;
    p.snow = true;
    p.wall = {0.5f, 0.42f, 0.36f, 1};
    p.floor = {0.88f, 0.9f, 0.94f, 1};
    p.trim = {0.3f, 0.22f, 0.16f, 1};
    p.floorTexture = "snow";
    p.wallTexture = "stone";
    p.rows = {
        "####w#####E#####w#####",  //
        "#L......._____.......#",  //
        "#..T....._____...T...#",  //
        "#.........^..........#",  //
        "#.........^...c......#",  //
        "#..ff.....^.......h..#",  //
        "#.........^..........#",  //
        "#....b.........ff....#",  //
        "######.#######.#######",  //
        "#....................#",  //
        "#..T....hh.....c..T..#",  //
        "#.........ff.........#",  //
        "#....c....###........#",  //
        "#L.........K........L#",  //
        "######################",  //
    };
    p.guards = {
        {{4.0f, 10.0f}, 90.0f, {{0, 0}, {12, 0}, {12, 2}}, false},
        {{3.0f, 4.0f}, 90.0f, {{0, 0}, {5, 0}, {5, 2}}, false},
        {{16.0f, 5.5f}, 270.0f, {{0, 0}, {-3, 1}}, false},
        {{15.0f, 2.5f}, 180.0f, {{0, 0}, {1, 0}}, true},
    };
    p.peeks = {{{6, 8}, 0, false}, {{7, 8}, 0, true}, {{14, 8}, 0, false}};
    plans.push_back(p);
  }
  return plans;
}

}  // namespace

const std::vector<StealthPlan>& stealthPlans() {
  static const std::vector<StealthPlan> plans = makePlans();
  return plans;
}

void registerStealthScenes(SceneManager& sm) {
  for (const StealthPlan& plan : stealthPlans())
    sm.add(plan.scene, [&plan](Engine& e) { buildStealthMission(e, plan); });
}

}  // namespace drovan
