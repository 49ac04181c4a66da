-- Drives Stompkin in Ardour 7 headless (ardour7-lua, the "None (Dummy)"
-- backend) as its menus and generic controls do, one step per run:
--   STEP=vst3-presets  a session with the VST3; every factory preset loaded
--                      from Ardour's preset list, the controls read back
--   STEP=lv2-set       a session with the LV2; values set on its generic
--                      controls, read back, the session saved
--   STEP=lv2-reopen    that session reopened, the controls read back; every
--                      factory preset loaded, the controls read back; saved
-- SESSION_DIR names the session; PRESETS lists the factory files (one path a
-- line). Every check prints "ok ..." or "FAIL ...".
io.stdout:setvbuf("line") -- what a run printed stays when a freeze ends it
local step, dir = os.getenv("STEP"), os.getenv("SESSION_DIR")
local uri = "https://velmora.example/plugins/stompkin"

local function check(good, what)
  print((good and "ok " or "FAIL ") .. what)
end

-- The factory bank: name and parameter values (normalised) of each file.
local function factoryBank()
  local bank = {}
  for path in os.getenv("PRESETS"):gmatch("[^\n]+") do
    local file = assert(io.open(path))
    local text = file:read("a")
    file:close()
    local preset = { name = path:match("([^/]+)%.vlp$"), values = {} }
    for attribute in ("Power Sustain Tone Volume InputGain OutputGain Mix NoiseGate"):gmatch("%S+") do
      preset.values[attribute] = tonumber(text:match(" " .. attribute .. "=\"([-0-9.eE]+)\""))
    end
    table.insert(bank, preset)
  end
  table.sort(bank, function (a, b) return a.name < b.name end)
  return bank
end

-- The generic controls of the plug-in's parameters, by label without spaces ("InputGain").
local function controls(insert)
  local plugin, found = insert:plugin(0), {}
  for i = 0, plugin:parameter_count() - 1 do
    local id, _ = plugin:nth_parameter(i, true)
    if plugin:parameter_is_input(id) then
      local control = insert:to_automatable():automation_control(Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, id), false)
      if not control:isnil() then
        found[plugin:parameter_label(id):gsub(" ", "")] = control
      end
    end
  end
  return found
end

-- A control's value as the fraction of its range that the factory files store.
local function fraction(control)
  local d = control:desc()
  return (control:get_value() - d.lower) / (d.upper - d.lower)
end

local function expectValues(insert, values, what)
  local found, worst = controls(insert), 0
  for attribute, value in pairs(values) do
    local control = found[attribute]
    if control == nil then
      check(false, what .. ": no control " .. attribute)
      return
    end
    worst = math.max(worst, math.abs(fraction(control) - value))
  end
  check(worst < 1e-6, string.format("%s: largest difference %.2g", what, worst))
end

local function theInsert()
  for route in Session:get_routes():iter() do
    local processor = route:nth_plugin(0)
    if not processor:isnil() then return processor:to_insert() end
  end
end

local function newSessionWith(kind, id)
  assert(create_session(dir, "check", 48000), "cannot create the session")
  local track = Session:new_audio_track(1, 2, nil, 1, "guitar", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front()
  local processor = ARDOUR.LuaAPI.new_plugin(Session, id, kind, "")
  assert(not processor:isnil(), "Ardour does not find the plug-in")
  assert(track:add_processor_by_index(processor, 0, nil, true) == 0)
  return processor:to_insert()
end

local function loadEveryPreset(insert)
  local plugin = insert:plugin(0)
  for _, preset in ipairs(factoryBank()) do
    local record = plugin:preset_by_label(preset.name)
    check(record ~= nil, "the preset list has " .. preset.name)
    if record ~= nil then
      check(plugin:load_preset(record), "loaded " .. preset.name)
      ARDOUR.LuaAPI.usleep(100000)
      expectValues(insert, preset.values, "controls after " .. preset.name)
    end
  end
end

-- Values set on the generic controls, in the parameters' units.
local setValues = { Sustain = 80, Tone = 37, InputGain = -5.5, Mix = 66.6, Power = 0 }

if step == "vst3-presets" then
  loadEveryPreset(newSessionWith(ARDOUR.PluginType.VST3, "Stompkin"))
  close_session()
elseif step == "lv2-set" then
  local insert = newSessionWith(ARDOUR.PluginType.LV2, uri)
  local found = controls(insert)
  for attribute, value in pairs(setValues) do
    found[attribute]:set_value(value, PBD.GroupControlDisposition.NoGroup)
  end
  ARDOUR.LuaAPI.usleep(200000)
  for attribute, value in pairs(setValues) do
    check(math.abs(found[attribute]:get_value() - value) < 1e-5, "control " .. attribute .. " reads " .. found[attribute]:get_value() .. " after it was set")
  end
  Session:save_state("", false, false, false, false, false)
  close_session()
elseif step == "lv2-reopen" then
  assert(load_session(dir, "check"), "cannot open the session")
  local found = controls(theInsert())
  for attribute, value in pairs(setValues) do
    check(math.abs(found[attribute]:get_value() - value) < 1e-5, "control " .. attribute .. " reads " .. found[attribute]:get_value() .. " after the reopen")
  end
  loadEveryPreset(theInsert())
  Session:save_state("", false, false, false, false, false)
  close_session()
end
