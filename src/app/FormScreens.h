#pragma once

// Registers every form screen class that a form root may name as its controller, so the
// form kit can show such roots (platform::FormControllerRegistry). Safe to call again.
void registerFormScreens();
