#pragma once
// The shared run state: created once at start-up and freed at shut-down; tests make a fresh one
// per test. Each part of the core keeps its state in its own struct, gathered here.
#include "core/cards.h"
#include "core/catalog.h"
#include "core/game_params.h"
#include "core/game_params_load.h"

struct RunState {
  CardTable cardTable;
  GameParamsT gameParams;
  RuleRowBackup ruleRowBackup;
  GamesCatalog gamesCatalog;  // the game object's catalogue
};
