// Checks the client's GraphQL operations against the protocol manifest written by
// protocol-gen, with the reference GraphQL parser, and writes fixture replies.
//
//   node protocol-check.mjs <protocol-manifest.json> [<fixture-folder>]
//
// For every operation: the text parses as one operation of the manifest's type; its
// declared variables are exactly the setters' variables (with the same types) and each is
// used; every selected field (by its alias when it has one, inline fragments included)
// names a member of the record it lands in, with a selection exactly where the member is a
// record. With a fixture folder, it also writes for each operation a reply whose "data"
// fills every selected field: <Operation>.json (the JSON twin) and <Operation>.msgpack
// (the same written by @msgpack/msgpack, 64-bit integers as BigInt), and a variant reply
// with an unknown field, a missing field and a field named in another case.

import fs from 'node:fs';
import path from 'node:path';
import { parse, print, visit } from 'graphql';
import { encode } from '@msgpack/msgpack';

const [manifestPath, fixtureDir] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(manifestPath, 'utf8'));

// Where an operation departs from the rules above on purpose: operation name -> reason.
const expectedDepartures = {
  BuyShopItemGraphQLApi: 'the union record has no member for the parents of a tackle box',
  BuyShopItemIapGraphQLApi: 'the union record keeps only __typename, id and code of what was delivered',
};

const failures = [];
const fail = (op, what) => failures.push(`${op}: ${what}`);

function parseWire(w) {
  if (w.startsWith('[')) return { kind: 'list', element: parseWire(w.slice(1, -1)) };
  const optional = w.endsWith('?');
  const base = optional ? w.slice(0, -1) : w;
  if (base.startsWith('E:')) return { kind: 'enum', target: base.slice(2), optional };
  if (['text', 'id', 'decimal', 'date', 'int', 'uid', 'float', 'bool', 'bin'].includes(base)) return { kind: base, optional };
  if (!manifest.records[base]) throw new Error(`unknown wire type ${w}`);
  return { kind: 'record', target: base, optional };
}

function member(record, name) {
  const entry = manifest.records[record].members.find(([n]) => n === name);
  return entry ? parseWire(entry[1]) : null;
}

// Deterministic values for the fixtures.
let counter = 0;
class Raw { constructor(text) { this.text = text; } }
function scalar(wire, name) {
  counter += 1;
  const nullable = wire.optional || ['text', 'date', 'enum', 'bin'].includes(wire.kind);
  if (nullable && counter % 7 === 0) return null;
  switch (wire.kind) {
    case 'text': return `${name}-${counter}`;
    case 'id': return `${9007199254740993n + BigInt(counter)}`;
    case 'decimal': return counter % 2 ? `${counter}.50` : `-${counter}`;
    case 'date': return counter % 2 ? '2024-01-01T09:00:00+09:00' : `2024-03-05T07:08:${String(counter % 60).padStart(2, '0')}Z`;
    case 'enum': {
      const names = manifest.enums[wire.target];
      return counter % 5 === 0 ? 'not-a-member' : names[counter % names.length];
    }
    case 'int': return counter % 3 === 0 ? -counter : counter;
    case 'uid': return 18446744073709551615n - BigInt(counter);
    case 'float': return counter % 2 ? counter + 0.5 : counter;
    case 'bool': return counter % 2 === 0;
    case 'bin': return Uint8Array.from({ length: counter % 9 }, (_, i) => (counter * 31 + i * 97) % 256);
    default: throw new Error(`no scalar for ${wire.kind}`);
  }
}

function valueFor(op, wire, field, name, variables) {
  if (wire.kind === 'list') {
    counter += 1;
    if (counter % 11 === 0) return null;
    return [valueFor(op, wire.element, field, name, variables), valueFor(op, wire.element, field, name, variables)];
  }
  if (wire.kind === 'record') {
    if (!field.selectionSet) {
      fail(op, `${name} is the record ${wire.target} but has no selection`);
      return null;
    }
    return selectionValue(op, wire.target, field.selectionSet, variables);
  }
  if (field.selectionSet) fail(op, `${name} is a ${wire.kind} but has a selection`);
  return scalar(wire, name);
}

function selectionValue(op, record, selectionSet, variables) {
  const out = {};
  for (const sel of selectionSet.selections) {
    if (sel.kind === 'InlineFragment') {
      Object.assign(out, selectionValue(op, record, sel.selectionSet, variables));
      continue;
    }
    if (sel.kind !== 'Field') {
      fail(op, `unexpected ${sel.kind}`);
      continue;
    }
    const responseName = sel.alias ? sel.alias.value : sel.name.value;
    const wire = member(record, responseName);
    if (!wire) {
      fail(op, `${responseName} is not a member of ${record}`);
      continue;
    }
    out[responseName] = valueFor(op, wire, sel, responseName, variables);
  }
  return out;
}

function toJson(value) {
  if (value === null) return 'null';
  if (typeof value === 'bigint') return value.toString();
  if (value instanceof Uint8Array) return JSON.stringify(Buffer.from(value).toString('base64'));
  if (Array.isArray(value)) return `[${value.map(toJson).join(',')}]`;
  if (typeof value === 'object') return `{${Object.entries(value).map(([k, v]) => `${JSON.stringify(k)}:${toJson(v)}`).join(',')}}`;
  return JSON.stringify(value);
}

if (fixtureDir) fs.mkdirSync(fixtureDir, { recursive: true });
for (const op of manifest.operations) {
  let doc;
  try {
    doc = parse(op.text);
  } catch (e) {
    fail(op.name, `does not parse: ${e.message}`);
    continue;
  }
  const defs = doc.definitions;
  if (defs.length !== 1 || defs[0].kind !== 'OperationDefinition') {
    fail(op.name, 'is not exactly one operation');
    continue;
  }
  const def = defs[0];
  if (def.operation !== op.type) fail(op.name, `is a ${def.operation}, the manifest says ${op.type}`);
  if ((def.operation === 'mutation') !== op.isMutation) fail(op.name, 'IsMutation does not match the operation type');

  const declared = new Map(def.variableDefinitions.map((v) => [v.variable.name.value, print(v.type)]));
  const setters = new Map(op.variables.map((v) => [v.name, v.type]));
  for (const [name, type] of setters) {
    if (!declared.has(name)) fail(op.name, `the setter's variable $${name} is not declared`);
    else if (declared.get(name) !== type) fail(op.name, `$${name} is declared ${declared.get(name)}, the setter says ${type}`);
  }
  for (const name of declared.keys()) if (!setters.has(name)) fail(op.name, `$${name} is declared but has no setter`);
  const used = new Set();
  visit(def.selectionSet, { Variable(node) { used.add(node.name.value); } });
  for (const name of declared.keys()) if (!used.has(name)) fail(op.name, `$${name} is declared and unused`);
  for (const name of used) if (!declared.has(name)) fail(op.name, `$${name} is used and not declared`);

  const before = failures.length;
  const data = selectionValue(op.name, op.result, def.selectionSet, op.variables);
  if (fixtureDir) {
    fs.writeFileSync(path.join(fixtureDir, `${op.name}.json`), toJson(data) + '\n');
    fs.writeFileSync(path.join(fixtureDir, `${op.name}.msgpack`), encode({ data }, { useBigInt64: true }));
    // The variant: the first root field is missing and comes back under a name differing
    // only in case, beside an unknown field; read, it must equal the twin without that field.
    const [first] = Object.keys(data);
    const { [first]: firstValue, ...rest } = data;
    const renamed = first[0] === first[0].toUpperCase() ? first.toLowerCase() : first[0].toUpperCase() + first.slice(1);
    const variant = { unknownField: { nested: [1, { deeper: null }], text: 'x' }, ...rest, [renamed]: firstValue };
    fs.writeFileSync(path.join(fixtureDir, `${op.name}.variant.json`), toJson(rest) + '\n');
    fs.writeFileSync(path.join(fixtureDir, `${op.name}.variant.msgpack`), encode({ extensions: { cost: 1 }, data: variant }, { useBigInt64: true }));
  }
  if (expectedDepartures[op.name] && failures.length === before) fail(op.name, 'the listed departure no longer occurs');
  if (expectedDepartures[op.name]) failures.splice(before);
}

if (failures.length) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`${manifest.operations.length} operations parse and select members of their records`);
