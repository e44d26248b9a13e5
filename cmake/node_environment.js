// SPDX-License-Identifier: MIT
// Given to every program of the WebAssembly build (--pre-js): the program's
// getenv sees node's environment, as a native program sees its own, so that
// the tests' settings (PELKO_SOAK_TICKS, PELKO_MATHS_STRIDE) reach them.
// Emscripten otherwise hands the program a few fixed variables of its own.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof ENV == 'object' && typeof process == 'object') Object.assign(ENV, process.env);
});
