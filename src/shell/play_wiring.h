#pragma once
// Binds the main window's table events and game commands to the engine.
class TfrmMain;

void InstallPlayCalls(TfrmMain& window);
