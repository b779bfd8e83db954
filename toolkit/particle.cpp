// TParticle, TParticlePhase, TParticleList, TParticleGenerator and its list:
// per-tick movement, fades, phases, deaths, and the list walks.
// Depends on toolkit/particle.h, core (game, timing), platform (drawing).
#include "toolkit/particle.h"

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "platform/draw.h"

namespace {
// Converts milliseconds to the tick units in which the particle counters run. Move and the
// generators add or subtract Delta from such counters, so durations must pass through here before
// being stored in them.
float Ticks(int ms) { return Game->CalcAnimLength(ms); }
}  // namespace

// ---- TParticlePhase ----

void TParticlePhase::SetFade(int in, int sustain, int out) {
  FadeInMS = float(in);
  FadeSustainMS = float(sustain);
  FadeMS = float(out);
}

// ---- TParticle ----

std::shared_ptr<TParticle> TParticle::CreateSpecial(const std::shared_ptr<TGameImage>& image, float px, float py,
                                                    float pdx, float pdy, float gravity, float fadeMs, int lightBlend,
                                                    int rotate, float rotationSpeed, float scale, float scaleSpeed,
                                                    int lifeMs) {
  auto p = std::make_shared<TParticle>();
  p->SetImage(image);
  p->x = px;
  p->y = py;
  p->dx = pdx;
  p->dy = pdy;
  // A life of 0 or less leaves the counter at 0, which Move treats as no age limit.
  if (lifeMs > 0) p->LifeCounter = Ticks(lifeMs);
  // The fade-out starts at once, with no hold. A fade of 0 leaves the counter at 0, so the
  // particle neither fades nor dies of fading.
  p->FadeLength = p->FadeCounter = Ticks(int(fadeMs));
  p->DoLightBlend = lightBlend;
  if (p->FadeLength > 0) p->UseAlpha = 1;
  p->ygravity = gravity;
  p->DoRotate = rotate;
  p->RotationSpeed = rotationSpeed;
  p->ScaleX = p->ScaleY = scale;
  if (scaleSpeed != 0) {
    p->ScaleXSpeed = p->ScaleYSpeed = scaleSpeed;
    p->DoScale = 1;
  }
  p->active = 1;
  return p;
}

int TParticle::SetDelay(int ms) {
  DelayCounter = Ticks(ms);
  return 0;
}

// Returns the new phase for the caller to fill in. Nothing runs until StartPhases, called directly
// or by Move when a delay ends.
std::shared_ptr<TParticlePhase> TParticle::AddPhase(int ms) {
  if (!PhaseList) PhaseList = std::make_shared<TList<std::shared_ptr<TParticlePhase>>>();
  auto phase = std::make_shared<TParticlePhase>();
  phase->Length = Ticks(ms);
  PhaseList->AddLast(phase);
  return phase;
}

int TParticle::StartPhases() {
  if (PhaseList && !PhaseList->IsEmpty()) ApplyPhase(PhaseList->First());
  return 0;
}

int TParticle::ApplyPhase(const std::shared_ptr<TParticlePhase>& phase) {
  if (!phase) return 0;
  // Time overrun from the previous phase is dropped, so each phase starts from zero.
  PhaseCounter = 0;
  CurrentPhase = phase;
  Hidden = phase->Hidden;
  dx = phase->dx;
  dy = phase->dy;
  if (phase->SetCoords == 1) {
    x = phase->SetX;
    y = phase->SetY;
  }
  xgravity = phase->xgravity;
  ygravity = phase->ygravity;
  SetFade(int(phase->FadeInMS), int(phase->FadeSustainMS), int(phase->FadeMS));
  DoRotate = phase->DoRotate;
  RotationSpeed = phase->RotationSpeed;
  DoScale = phase->DoScale;
  ScaleXSpeed = ScaleYSpeed = phase->ScaleSpeed;
  // A scale of 0 means keep the current scale.
  if (phase->Scale != 0) ScaleX = ScaleY = phase->Scale;
  // Must follow SetFade, which zeroes Alpha for a fade-in. While FadeCounter is above 0, Draw
  // still recomputes Alpha from the fade.
  if (phase->Alpha != -1) Alpha = float(phase->Alpha);
  if (phase->SetAngle) Rotation = phase->Angle;
  return 0;
}

int TParticle::SetFade(int inMs, int sustainMs, int outMs) {
  if (inMs > 0) {
    FadeIn = 1;
    UseAlpha = 1;
    Alpha = 0;
  } else {
    FadeIn = 0;
  }
  FadeInLength = Ticks(inMs);
  FadeSustainCounter = Ticks(sustainMs);
  FadeLength = Ticks(outMs);
  // FadeCounter serves both directions: it counts up from 0 during a fade-in, and otherwise starts
  // full and counts down during the fade-out.
  if (FadeIn != 0) {
    FadeCounter = 0;
  } else {
    FadeCounter = FadeLength;
    UseAlpha = 1;
  }
  return 0;
}

int TParticle::ManagePhases() {
  if (!CurrentPhase) return 0;
  PhaseCounter += Delta;
  if (PhaseCounter < CurrentPhase->Length) return 0;
  // The local copy keeps the finished phase alive if UserFunction calls KillPhases. In that case
  // the list is gone, the result is -1 and Move kills the particle.
  auto phase = CurrentPhase;
  if (phase->UserFunction) phase->UserFunction(*this);
  if (!PhaseList) return -1;
  auto link = PhaseList->FindLink(phase);
  auto next = link ? PhaseList->NextLink(link) : nullptr;
  if (!next) return -1;
  ApplyPhase(next->Value());
  return 1;
}

int TParticle::KillPhases() {
  if (PhaseList) PhaseList->Clear();
  PhaseList.reset();
  CurrentPhase.reset();
  PhaseCounter = 0;
  return 0;
}

int TParticle::Move() {
  // While the delay lasts the particle is hidden and nothing else advances, including its
  // generator. On the tick it ends, the rest of Move runs as well.
  if (DelayCounter > 0) {
    DelayCounter -= Delta;
    if (DelayCounter > 0) {
      Hidden = 1;
      return 1;
    }
    DelayCounter = 0;
    Hidden = 0;
    // Comes after Hidden is cleared so that a first phase which is itself hidden stays hidden.
    // DelayFinished runs last and can override what the phase set.
    if (PhaseList) StartPhases();
    if (DelayFinished) DelayFinished(*this);
  }

  if (PhaseList && ManagePhases() == -1) {
    Kill();
    return 0;
  }

  if (UserMove)
    UserMove(*this);
  else if (UpdateOriginalCoords == 1)
    MoveOriginalCoords();
  else
    TSprite::Move();

  // Each axis counts as reached once the particle is at or past the target in its direction of
  // travel: with dx 2 and DestX 100, x 101 qualifies. A speed of 0 is tested like a negative one.
  // The callback repeats on every tick for which both axes hold.
  if (DestinationReached) {
    bool atX = (dx <= 0 && x <= float(DestX)) || (dx > 0 && x >= float(DestX));
    bool atY = (dy <= 0 && y <= float(DestY)) || (dy > 0 && y >= float(DestY));
    if (atX && atY) DestinationReached(*this);
  }

  if (NoOutOfBounds == 0 && OutOfBounds() == 1) {
    Kill();
    return 0;
  }

  // One stage runs per tick, in the order fade-in, hold, fade-out. The end of the fade-in refills
  // FadeCounter with the fade-out length, so the hold is drawn at full alpha.
  if (FadeIn != 0) {
    FadeCounter += Delta;
    if (FadeCounter >= FadeInLength) {
      FadeCounter = FadeLength;
      FadeIn = 0;
      Alpha = 1;
    }
  } else if (FadeSustainCounter > 0) {
    FadeSustainCounter -= Delta;
    if (FadeSustainCounter <= 0) {
      FadeSustainCounter = 0;
      FadeCounter = FadeLength;
    }
  } else if (FadeCounter > 0) {
    FadeCounter -= Delta;
    if (FadeCounter <= 0) {
      Alpha = 0;
      // With KillOnFade at 0 the particle lives on at Alpha 0, and Draw no longer recomputes it.
      if (KillOnFade) Kill();
    }
  }

  if (DoRotate > 0) {
    Rotation += RotationSpeed * Delta;
    // One turn is taken off at most, so a tick's step must stay below 360: 355 plus 10 becomes 5,
    // and in the other direction 5 minus 10 becomes 355.
    if (Rotation >= 360) Rotation -= 360;
  } else if (DoRotate < 0) {
    Rotation -= RotationSpeed * Delta;
    if (Rotation < 0) Rotation += 360;
  }

  if (DoScale == 1) {
    ScaleX += ScaleXSpeed * Delta;
    ScaleY += ScaleYSpeed * Delta;
    if (ScaleX <= 0 || ScaleY <= 0) Kill();
  }

  if (LifeCounter > 0) {
    LifeCounter -= Delta;
    if (LifeCounter <= 0) Kill();
  }

  // Kill drops the generator, so a particle that died earlier in this tick makes nothing more.
  if (ParticleGenerator) ParticleGenerator->Manage();
  return 1;
}

int TParticle::Draw() {
  if (active == 0 || Hidden == 1) return 0;
  // With FadeLength 60 and 15 left, alpha is 0.25. A zero length gives 1 and avoids the division.
  if (FadeCounter > 0) {
    if (FadeIn != 0)
      Alpha = FadeInLength > 0 ? FadeCounter / FadeInLength : 1.0f;
    else
      Alpha = FadeLength > 0 ? FadeCounter / FadeLength : 1.0f;
  }
  if (DoLightBlend) platform::SetBlendMode(platform::BLEND_LIGHT);
  TSprite::Draw();
  // The blend mode outlasts this call, so it is put back for whatever is drawn next.
  if (DoLightBlend) platform::SetBlendMode(platform::BLEND_ALPHA);
  return 1;
}

int TParticle::Kill() {
  // Held during the call: the list's reference may be the last one.
  auto list = Particles.lock();
  TSprite::Kill();
  // Runs while the particle is still in its list and still has its attached particle and
  // DataObject, so the callback can use them.
  if (UserKill) UserKill(*this);
  active = 0;
  if (list) {
    list->RemoveParticle(this);
    Particles.reset();
  }
  ParticleGenerator.reset();
  if (AttachedParticle) {
    auto attached = AttachedParticle;
    // The link is cleared before the other particle is killed, so two particles attached to each
    // other do not recurse without end.
    AttachedParticle.reset();
    if (KillAttachedParticle == 1) attached->Kill();
  }
  DataObject.reset();
  return 0;
}

// ---- TParticleList ----

std::shared_ptr<TParticleList> TParticleList::Create() { return std::make_shared<TParticleList>(); }

std::shared_ptr<TParticle> TParticleList::AddNew(int px, int py, const std::shared_ptr<TGameImage>& image, float pdx,
                                                 float pdy, float gravity, float fadeMs, int lightBlend, int rotate,
                                                 float rotationSpeed, float scale, float scaleSpeed, int lifeMs,
                                                 int atFront) {
  auto p = TParticle::CreateSpecial(image, float(px), float(py), pdx, pdy, gravity, fadeMs, lightBlend, rotate,
                                    rotationSpeed, scale, scaleSpeed, lifeMs);
  // The list must be owned by a shared_ptr; otherwise this link is empty and Kill cannot take the
  // particle out of the list.
  p->Particles = weak_from_this();
  // Drawing follows list order, so a particle added at the front appears beneath the others.
  if (atFront)
    AddFirst(p);
  else
    AddLast(p);
  return p;
}

bool TParticleList::RemoveParticle(const TParticle* p) {
  return RemoveFirstIf([p](const std::shared_ptr<TParticle>& item) { return item.get() == p; });
}

void TParticleList::Draw() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (p) p->Draw();
  });
}

void TParticleList::Move() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (p) p->Move();
  });
}

void TParticleList::Animate() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (p && p->DelayCounter == 0) p->ManageAnim();
  });
}

// Moves and animates in one walk, and is the walk that honours KillAfterAnim; separate calls to
// Move and Animate do not. Waiting particles are not animated.
void TParticleList::Manage() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->Move();
    if (p->DelayCounter == 0 && p->ManageAnim() != 0 && p->KillAfterAnim == 1) p->Kill();
  });
}

// Restarts the fade-out from full for each particle. One with hold time left finishes that first,
// and KillOnFade decides whether it dies at the end.
void TParticleList::FadeAll(int ms) {
  float t = Ticks(ms);
  ForEach([t](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->FadeLength = p->FadeCounter = t;
    p->UseAlpha = 1;
  });
}

void TParticleList::SetUseAlpha(int flag) {
  ForEach([flag](std::shared_ptr<TParticle>& p) {
    if (p) p->UseAlpha = flag;
  });
}

void TParticleList::SetBaseScale(float sx, float sy) {
  ForEach([sx, sy](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->BaseScaleX = sx;
    p->BaseScaleY = sy;
  });
}

void TParticleList::EnableUpdateOriginalCoords() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    // Particles already switched over are skipped, since storing again would replace their
    // original coordinates with the current ones.
    if (!p || p->UpdateOriginalCoords == 1) return;
    p->StoreOriginalCoords();
    p->UpdateOriginalCoords = 1;
  });
}

void TParticleList::ScaleCoords() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (p) p->ScaleOriginalCoords();
  });
}

void TParticleList::AddOffsets(float pdx, float pdy) {
  ForEach([pdx, pdy](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->x += pdx;
    p->y += pdy;
  });
}

// Positions come from the stored ox and oy, so repeated calls do not build up, unlike AddOffsets.
// With sx 0.5, ox 200 and offsetX 10, x becomes 110.
void TParticleList::ProcessScale(float sx, float sy, float offsetX, float offsetY) {
  ForEach([=](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->BaseScaleX = sx;
    p->BaseScaleY = sy;
    p->x = sx * p->ox + offsetX;
    p->y = sy * p->oy + offsetY;
  });
}

void TParticleList::Collide() {
  ForEach([](std::shared_ptr<TParticle>& p) {
    if (!p || !p->image || !p->image->image) return;
    platform::WriteCollisionImage(*p->image->image, float(int(p->x)), float(int(p->y)), 0, 1, p.get());
  });
}

// ---- Generators ----

std::shared_ptr<TParticleGenerator> TParticleGenerator::Create(float px, float py, int qty, float intervalMs,
                                                               TGeneratorFunction makeFunction, int data1, int data2,
                                                               int makeNow) {
  auto g = std::make_shared<TParticleGenerator>();
  g->x = px;
  g->y = py;
  // The particle made at once counts towards the total: qty 5 with makeNow leaves 4 for Manage.
  g->Qty = qty - 1;
  g->Interval = g->IntervalCounter = Game->CalcAnimLengthFromFloat(intervalMs);
  g->MakeParticleFunction = makeFunction;
  g->Data1 = data1;
  g->Data2 = data2;
  if (makeNow && makeFunction) makeFunction(*g);
  return g;
}

int TParticleGenerator::Manage() {
  if (!Active) return -1;
  x += dx * Delta;
  y += dy * Delta;
  // A generator with no interval stops here, which also keeps the loop below from running on a
  // zero step.
  if (IntervalCounter <= 0) return 0;
  IntervalCounter -= Delta;
  // Catches up when a tick spans several intervals: with Interval 2 and the counter at -5, three
  // particles are made and it ends at 1. Qty drops before the call, so the function sees how many
  // remain.
  while (IntervalCounter <= 0) {
    IntervalCounter += Interval;
    --Qty;
    if (MakeParticleFunction) MakeParticleFunction(*this);
    if (Qty <= 0) {
      Active = 0;
      return 1;
    }
  }
  return 0;
}

std::shared_ptr<TParticleGenerator> TParticleGeneratorList::Add(float px, float py, int qty, float intervalMs,
                                                                TGeneratorFunction makeFunction) {
  auto g = TParticleGenerator::Create(px, py, qty, intervalMs, makeFunction, 0, 0, 1);
  // With qty 1 the only particle has already been made, so the generator is returned but not
  // listed.
  if (g->Qty > 0) AddLast(g);
  return g;
}

void TParticleGeneratorList::Manage() {
  ForEach([this](std::shared_ptr<TParticleGenerator>& g) {
    // Only a generator that has just finished is removed. One switched off by hand returns -1 and
    // stays, so setting Active to 1 resumes it.
    if (g && g->Manage() == 1) Remove(g);
  });
}
