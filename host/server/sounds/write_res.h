// quellor-host --write-res: the map download list that offers clients every sound the
// plug-in's variables name.
#pragma once

#include <string>

#include "host/server/ground/output_buffer.h"
#include "host/server/transcript/transcript.h"
#include "host/standin/standin_engine.h"

namespace host {

// Adds `"sound/<path>" "file"` for every sound path the loaded plug-in's variables hold now
// to the download list at list_path, which is made when it does not exist and otherwise
// keeps everything it lists ("-": a new list written to out). An empty path is no file and
// is left out. Returns false, with the reason reported through transcript and the list left
// as it was, when a path would lead out of the sound/ folder, or the list cannot be read,
// is no download list, or cannot be written. With a sound_dir (the server's sound/ folder),
// each listed file that it lacks or that a client cannot play is reported too, after the list
// is written, and the result is false: the server would offer a file it cannot give.
bool WriteResList(const standin::StandInEngine& engine, const std::string& list_path,
                  const std::string& sound_dir, OutputBuffer& out, Transcript& transcript);

}  // namespace host
