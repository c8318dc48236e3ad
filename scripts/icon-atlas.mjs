// Builds the interface icon atlas: reads the icon names the game uses (one per line), takes
// each icon's SVG body from the game-icons collection (@iconify-json/game-icons, CC BY 3.0),
// lays them out on a grid in one SVG as white glyphs on transparent ground and has
// rsvg-convert rasterise it into one PNG. Writes the PNG and an index beside it:
//   atlas WIDTH HEIGHT
//   NAME X Y W H          (pixels, origin at the top left of the PNG)
// Usage: node icon-atlas.mjs ICONS_JSON NAMES_TXT OUT_PNG OUT_INDEX RSVG_CONVERT [CELL]
// Unknown names are reported and left out (the game shows a plain stand-in for them).
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync, renameSync } from 'node:fs';

const [iconsJson, namesTxt, outPng, outIndex, rsvg, cellArg] = process.argv.slice(2);
if (!rsvg) {
  console.error('usage: icon-atlas.mjs ICONS_JSON NAMES_TXT OUT_PNG OUT_INDEX RSVG_CONVERT [CELL]');
  process.exit(2);
}
const glyph = Number(cellArg || 64);
const pad = 4; // transparent border around each glyph, so filtering never bleeds between icons
const cell = glyph + 2 * pad;

const set = JSON.parse(readFileSync(iconsJson, 'utf8'));
const names = [];
for (const raw of readFileSync(namesTxt, 'utf8').split('\n')) {
  const name = raw.trim();
  if (!name || name.startsWith('#')) continue;
  if (!/^[a-z0-9-]+$/.test(name)) {
    console.error(`icon-atlas: "${name}" is not an icon name (a-z, 0-9 and "-"); left out`);
    continue;
  }
  const icon = set.icons[name] ?? set.icons[set.aliases?.[name]?.parent];
  if (!icon) {
    console.error(`icon-atlas: no icon "${name}" in the collection; left out`);
    continue;
  }
  if (!names.some((n) => n.name === name)) names.push({ name, icon });
}

const columns = Math.max(1, Math.min(16, names.length));
const rows = Math.max(1, Math.ceil(names.length / columns));
const width = columns * cell;
const height = rows * cell;
let body = '';
const index = [`atlas ${width} ${height}`];
names.forEach(({ name, icon }, i) => {
  const x = (i % columns) * cell + pad;
  const y = Math.floor(i / columns) * cell + pad;
  const w = icon.width ?? set.width ?? 512;
  const h = icon.height ?? set.height ?? 512;
  const s = glyph / Math.max(w, h);
  body += `<g transform="translate(${x} ${y}) scale(${s})" color="#ffffff" fill="#ffffff">` +
          `${icon.body}</g>\n`;
  index.push(`${name} ${x} ${y} ${glyph} ${glyph}`);
});
const svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" ` +
            `viewBox="0 0 ${width} ${height}">\n${body}</svg>\n`;
const svgPath = `${outPng}.svg`;
writeFileSync(svgPath, svg);
execFileSync(rsvg, ['--format=png', '--background-color=none', '-o', `${outPng}.tmp`, svgPath],
             { stdio: 'inherit' });
renameSync(`${outPng}.tmp`, outPng);
writeFileSync(outIndex, index.join('\n') + '\n');
console.log(`icon-atlas: ${names.length} icons, ${width} x ${height} pixels`);
