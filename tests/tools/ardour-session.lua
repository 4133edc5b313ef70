-- Run by tests/tools/ardour-session.sh in Ardour's headless Lua session tool. Inserts the LV2 and
-- the VST3 build on one track, sets a few parameters through Ardour, prints the values Ardour
-- shows for every parameter, saves, reloads and prints them again. Lines:
--   SHOWN <phase> <format> <v1> ... <v13>     (phase: inserted, set, reloaded)
-- Settings come from the environment: SESSION_DIR, LV2_URI, VST3_NAME, SETTINGS ("index=value ...").

AudioEngine:set_backend ("None (Dummy)", "", "")

local dir = os.getenv ("SESSION_DIR")
local numParameters = 13
local propertyType = 8 -- ARDOUR::PluginPropertyAutomation, which Lua does not name
local portType = ARDOUR.AutomationType.PluginAutomation

local settings = {}
for index, value in string.gmatch (os.getenv ("SETTINGS"), "(%d+)=([%d.]+)") do
  settings[tonumber (index)] = tonumber (value)
end

local function fail (message)
  print ("FAIL " .. message)
  error (message)
end

-- The plug-in's thirteen controls, in parameter order. LV2 properties come in the order their
-- URIDs were mapped (the order of the description), VST3 parameters by index (the wrapper's own
-- Bypass comes after them).
local function controlsOf (proc, format)
  local automatable = proc:to_automatable ()
  local found = {}
  for p in automatable:all_automatable_params ():iter () do
    local wanted = (format == "lv2" and p:type () == propertyType) or (format == "vst3" and p:type () == portType)
    if wanted then
      found[#found + 1] = { id = p:id (), control = automatable:automation_control (p, false) }
    end
  end
  table.sort (found, function (a, b) return a.id < b.id end)
  if #found < numParameters then fail (format .. " shows " .. #found .. " parameters") end
  local controls = {}
  for i = 1, numParameters do controls[i] = found[i].control end
  return controls
end

local function show (phase, format, proc)
  local line = "SHOWN " .. phase .. " " .. format
  for _, control in ipairs (controlsOf (proc, format)) do
    line = line .. string.format (" %.6f", control:get_value ())
  end
  print (line)
end

local function insert (track, format)
  local proc = format == "lv2" and ARDOUR.LuaAPI.new_plugin (Session, os.getenv ("LV2_URI"), ARDOUR.PluginType.LV2, "")
                               or ARDOUR.LuaAPI.new_plugin (Session, os.getenv ("VST3_NAME"), ARDOUR.PluginType.VST3, "")
  if proc:isnil () then fail ("no " .. format .. " plug-in") end
  track:add_processor_by_index (proc, -1, nil, true)
  return proc
end

-- The engine runs the plug-ins on its own thread: wait until it has processed some more cycles
-- (patch:Set events reach an LV2 plug-in with its next block), with a generous ceiling.
local function waitForCycles (cycles)
  local target = AudioEngine:processed_samples () + cycles * 1024
  for _ = 1, 6000 do
    if AudioEngine:processed_samples () >= target then return end
    ARDOUR.LuaAPI.usleep (10000)
  end
  fail ("the engine did not run")
end

if create_session (dir, "gritwell", 48000) == nil then fail ("no session") end
local track = Session:new_audio_track (2, 2, nil, 1, "Gritwell", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local procs = { lv2 = insert (track, "lv2"), vst3 = insert (track, "vst3") }
waitForCycles (8)

for _, format in ipairs ({ "lv2", "vst3" }) do show ("inserted", format, procs[format]) end

for _, format in ipairs ({ "lv2", "vst3" }) do
  local controls = controlsOf (procs[format], format)
  for index, value in pairs (settings) do
    controls[index + 1]:set_value (value, PBD.GroupControlDisposition.NoGroup)
  end
end
waitForCycles (8)

for _, format in ipairs ({ "lv2", "vst3" }) do show ("set", format, procs[format]) end

Session:save_state ("", false, false, false, false, false)
close_session ()

if load_session (dir, "gritwell") == nil then fail ("the session did not load") end
track = Session:route_by_name ("Gritwell")
procs = { lv2 = track:nth_plugin (0), vst3 = track:nth_plugin (1) }
waitForCycles (8)

for _, format in ipairs ({ "lv2", "vst3" }) do show ("reloaded", format, procs[format]) end

-- Saved again: the states the plug-ins hold after the reload.
Session:save_state ("", false, false, false, false, false)
print ("DONE")
close_session ()
quit ()
