// Message templates: filling a term with its value.
#include "plugin/quellor_plugin.h"

void CQuellorPlugin::ReplaceTerm(std::string& /*text*/, const char* /*term*/, const char* /*value*/) {}
