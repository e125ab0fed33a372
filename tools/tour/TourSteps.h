#pragma once

class Tour;

// The walk through the client, screen by screen.
void runTourSteps(Tour &tour);
