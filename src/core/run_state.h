#pragma once
// The shared run state: created once at start-up and freed at shut-down; tests make a fresh one
// per test. Each part of the core keeps its state in its own struct, gathered here.
#include "core/autoplay_state.h"
#include "core/cards.h"
#include "core/catalog.h"
#include "core/drag_sprite_state.h"
#include "core/game_object.h"
#include "core/game_params.h"
#include "core/game_params_load.h"
#include "core/piles.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/table_pictures.h"
#include "core/tableau_coords.h"

struct RunState {
  CardTable cardTable;
  GameParamsT gameParams;
  RuleRowBackup ruleRowBackup;  // the base codes as loaded, put back at each new deal
  PileStore piles;  // pile lists, their saved copies, history lists and move records
  SettingsBuffer settings;
  StateRegisters state;
  TMainGame gameObject;  // the game object; the game catalogue is a member of its own
  GamesCatalog gamesCatalog;  // the game object's catalogue
  TableauCoordinates tableau;  // TableauX and TableauY of the pile layout
  TablePictures pictures;      // card faces, back, markers, strips, drag image, back buffer
  DragSpriteState drag;        // the drag sprite besides its pictures
  AutoplayCommandState autoplay;  // the Autoplay command, checked and enabled
};
